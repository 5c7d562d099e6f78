#include "QuotaProbePlan.h"

#include "Foundation/TextSupport.h"
#include "Providers/Gemini/GeminiQuotaDetails.h"
#include "Providers/Gemini/GeminiQuotaPresentation.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace vocapel::QuotaProbePlan {
namespace {

constexpr qint64 requestsPerRound = 60;
constexpr qint64 defaultRetrySeconds = 60;
constexpr qint64 minimumRetrySeconds = 5;
constexpr qint64 retryStepSeconds = 15;
constexpr qint64 maximumWaitSeconds = 600;

const QString& noRateLimitMessage()
{
    static const QString text = QStringLiteral("60 回以内に 429 は発生しませんでした");
    return text;
}

const QString& notClearedMessage()
{
    static const QString text = QStringLiteral("600 秒待っても 429 が解消しませんでした");
    return text;
}

QString perDayMessage(const Clock& now, const QTimeZone& localTimeZone)
{
    return QStringLiteral("1 日分の上限です。太平洋時間 0 時（ローカル ")
        + GeminiQuotaPresentation::dailyResetTime(now(), localTimeZone)
        + QStringLiteral("）まで解放されません");
}

// "37.1s" → 38 whole seconds, at least 5; none for anything but a non-negative number of
// seconds.
std::optional<qint64> retrySeconds(const std::optional<QString>& delay)
{
    if (!delay)
        return std::nullopt;
    const QString text = TextSupport::trimmed(*delay);
    if (!text.toLower().endsWith(QLatin1Char('s')))
        return std::nullopt;
    const QStringView number = QStringView(text).chopped(1);
    // A blank between the number and its unit makes it no duration at all.
    if (number.isEmpty() || TextSupport::trimmed(number).size() != number.size())
        return std::nullopt;
    bool ok = false;
    const double seconds = number.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    // Far beyond the 600 s the probe waits at most; keeps the conversion in range.
    const double capped = std::min(std::ceil(seconds), 1e12);
    return std::max(qint64(capped), minimumRetrySeconds);
}

bool isPerDay(const std::optional<QString>& quotaID)
{
    return quotaID && quotaID->contains(QLatin1String("PerDay"), Qt::CaseInsensitive);
}

QString decimal(qint64 value)
{
    return TextSupport::formatFixed(double(value), 0);
}

} // namespace

QuotaProbeReport run(qint64 rounds, QuotaProbeClientProtocol& client, const Clock& now,
    const QTimeZone& localTimeZone, const Sleep& sleep)
{
    QuotaProbeReport report;
    const auto stop = [&report](QString message) {
        report.terminalMessage = std::move(message);
        return report;
    };
    const qint64 roundCount = std::max<qint64>(rounds, 1);
    for (qint64 round = 1; round <= roundCount; ++round) {
        QuotaProbeRoundResult result;
        result.round = round;
        result.quotaID = QStringLiteral("-");
        result.retryDelay = QStringLiteral("-");

        // Probing: requests one second apart until the first 429.
        QString limitBody;
        for (qint64 request = 1;; ++request) {
            const QuotaProbeResponse response = client.send();
            if (response.kind == QuotaProbeResponse::Kind::failed)
                return stop(response.text);
            if (response.kind == QuotaProbeResponse::Kind::rateLimited) {
                limitBody = response.text;
                break;
            }
            if (request == requestsPerRound) {
                report.rounds.append(result);
                return stop(noRateLimitMessage());
            }
            sleep(1);
        }

        const GeminiQuotaDetails details = GeminiQuotaDetails::parse(limitBody);
        result.quotaID = details.quotaID.value_or(QStringLiteral("-"));
        result.retryDelay = details.retryDelay.value_or(QStringLiteral("-"));
        if (isPerDay(details.quotaID)) {
            report.rounds.append(result);
            return stop(perDayMessage(now, localTimeZone));
        }

        // Waiting: the asked delay, then 15 s more after each further 429.
        const qint64 base
            = std::max<qint64>(retrySeconds(details.retryDelay).value_or(defaultRetrySeconds), 0);
        qint64 waitedBefore = 0;
        for (qint64 step = 0;; ++step) {
            const qint64 planned = base + retryStepSeconds * step;
            const qint64 waited = std::min(planned, maximumWaitSeconds);
            sleep(std::max<qint64>(waited - waitedBefore, 0));
            waitedBefore = waited;
            const QuotaProbeResponse response = client.send();
            if (response.kind == QuotaProbeResponse::Kind::ok) {
                result.retries.append({waited, QStringLiteral("ok")});
                result.actualWait = waited;
                report.rounds.append(result);
                break;
            }
            if (response.kind == QuotaProbeResponse::Kind::failed) {
                result.retries.append({waited, QStringLiteral("error")});
                report.rounds.append(result);
                return stop(response.text);
            }
            result.retries.append({waited, QStringLiteral("429")});
            if (isPerDay(GeminiQuotaDetails::parse(response.text).quotaID)) {
                report.rounds.append(result);
                return stop(perDayMessage(now, localTimeZone));
            }
            if (planned >= maximumWaitSeconds) {
                report.rounds.append(result);
                return stop(notClearedMessage());
            }
        }
    }
    return report;
}

QString formatTable(const QList<QuotaProbeRoundResult>& rounds)
{
    QList<QStringList> rows;
    rows.append({QStringLiteral("round"), QStringLiteral("quotaId"), QStringLiteral("retryDelay"),
        QStringLiteral("waited→result"), QStringLiteral("actualWait")});
    for (const QuotaProbeRoundResult& round : rounds) {
        QStringList retries;
        for (const QuotaProbeRetryResult& retry : round.retries)
            retries.append(decimal(retry.waitedSeconds) + QStringLiteral("s→") + retry.result);
        rows.append(
            {decimal(round.round), round.quotaID, round.retryDelay, retries.join(QLatin1Char(' ')),
                round.actualWait ? decimal(*round.actualWait) + QStringLiteral("s")
                                 : QStringLiteral("-")});
    }
    const qsizetype columns = rows.first().size();
    QList<qsizetype> widths(columns, 0);
    for (const QStringList& row : rows) {
        for (qsizetype column = 0; column < columns; ++column)
            widths[column] = std::max(widths[column], TextSupport::graphemeCount(row[column]));
    }
    QStringList lines;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (qsizetype column = 0; column < columns; ++column) {
            QString cell = row[column];
            if (column + 1 < columns)
                cell
                    += QString(widths[column] - TextSupport::graphemeCount(cell), QLatin1Char(' '));
            cells.append(cell);
        }
        lines.append(cells.join(QStringLiteral("  ")));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace vocapel::QuotaProbePlan
