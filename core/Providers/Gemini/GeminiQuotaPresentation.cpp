#include "GeminiQuotaPresentation.h"

#include "Foundation/TextSupport.h"

namespace vocapel::GeminiQuotaPresentation {
namespace {

QTimeZone pacificZone()
{
    const QTimeZone zone(QByteArrayLiteral("America/Los_Angeles"));
    // Without the time-zone database the standard offset is the best guess left.
    return zone.isValid() ? zone : QTimeZone(-8 * 3600);
}

} // namespace

const QString& keptRecordingText()
{
    static const QString text
        = QStringLiteral("録音は履歴に残っています。履歴ページから再文字起こしできます");
    return text;
}

QString dailyResetTime(const QDateTime& now, const QTimeZone& timeZone)
{
    const QTimeZone pacific = pacificZone();
    const QDate pacificDay = now.toTimeZone(pacific).date();
    QDateTime reset = pacificDay.addDays(1).startOfDay(pacific);
    if (!reset.isValid())
        reset = pacificDay.startOfDay(pacific);
    const QTimeZone shown = timeZone.isValid() ? timeZone : QTimeZone::systemTimeZone();
    // QDateTime::toString formats in the C locale, so the digits are always ASCII.
    return reset.toTimeZone(shown).toString(QStringLiteral("HH:mm"));
}

std::optional<QString> barHint(const GeminiQuotaDetails& details, bool recordingWasRetained)
{
    if (recordingWasRetained)
        return keptRecordingText();
    if (details.message && !details.message->isEmpty())
        return TextSupport::prefixGraphemes(*details.message, 70) + QStringLiteral("…");
    return std::nullopt;
}

} // namespace vocapel::GeminiQuotaPresentation
