#include "Guidance/GeminiOutcomeHistory.h"

#include "Foundation/FileSupport.h"
#include "Foundation/ReferenceClock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace vocapel {
namespace {

constexpr qint64 hourSeconds = 3600;
constexpr qint64 daySeconds = 86400;

// Moments far outside any real clock cannot be dates; a file holding one is malformed.
constexpr double maxReferenceSeconds = 1e12;

// Age in milliseconds as of `nowMSecs`; negative for an outcome after now (clock set back),
// which lies inside every window.
bool isWithin(qint64 nowMSecs, const GeminiOutcomeHistory::Outcome& outcome, qint64 seconds)
{
    return nowMSecs - outcome.at.toMSecsSinceEpoch() <= seconds * 1000;
}

} // namespace

GeminiOutcomeHistory::GeminiOutcomeHistory(
    QList<Outcome> outcomes, std::optional<QString> filePath, const QDateTime& now)
    : m_filePath(std::move(filePath))
{
    if (m_filePath) {
        const std::optional<QByteArray> bytes = FileSupport::readBytes(*m_filePath);
        outcomes = bytes ? decode(*bytes).value_or(QList<Outcome>{}) : QList<Outcome>{};
    }
    m_outcomes = retained(std::move(outcomes), now);
}

void GeminiOutcomeHistory::record(bool googleFailure, const QDateTime& at)
{
    QList<Outcome> updated = m_outcomes;
    updated.append(Outcome{at, googleFailure});
    m_outcomes = retained(std::move(updated), at);
    if (m_filePath)
        FileSupport::writeAtomically(*m_filePath, encode(m_outcomes));
}

TierAssessment GeminiOutcomeHistory::assessment(const QDateTime& now, qint64 todayRequests) const
{
    const QList<Outcome> kept = retained(m_outcomes, now);
    const qint64 nowMSecs = now.toMSecsSinceEpoch();
    TierAssessment result;
    result.today = todayRequests;
    int failures = 0;
    for (const Outcome& outcome : kept) {
        failures += outcome.googleFailure ? 1 : 0;
        if (isWithin(nowMSecs, outcome, hourSeconds)) {
            ++result.n1h;
            result.fail1h += outcome.googleFailure ? 1 : 0;
        }
        if (isWithin(nowMSecs, outcome, daySeconds)) {
            ++result.n24h;
            result.fail24h += outcome.googleFailure ? 1 : 0;
        }
    }
    if (result.n1h >= 2 && 5 * result.fail1h > result.n1h)
        result.estimate
            = todayRequests <= 4 ? TierEstimate::likelyFree : TierEstimate::freeTierLimited;
    else if (kept.size() >= 10 && 10 * failures <= kept.size())
        result.estimate = TierEstimate::likelyPaid;
    return result;
}

QList<GeminiOutcomeHistory::Outcome> GeminiOutcomeHistory::retained(
    QList<Outcome> outcomes, const QDateTime& now)
{
    const qint64 nowMSecs = now.toMSecsSinceEpoch();
    outcomes.removeIf(
        [&](const Outcome& outcome) { return !isWithin(nowMSecs, outcome, retentionSeconds); });
    std::stable_sort(outcomes.begin(), outcomes.end(),
        [](const Outcome& a, const Outcome& b) { return a.at > b.at; });
    if (outcomes.size() > maxOutcomes)
        outcomes.resize(maxOutcomes);
    return outcomes;
}

QByteArray GeminiOutcomeHistory::encode(const QList<Outcome>& outcomes)
{
    QJsonArray array;
    for (const Outcome& outcome : outcomes) {
        array.append(QJsonObject{
            {QStringLiteral("at"), ReferenceClock::seconds(outcome.at)},
            {QStringLiteral("googleFailure"), outcome.googleFailure},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<GeminiOutcomeHistory::Outcome>> GeminiOutcomeHistory::decode(
    const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QList<Outcome> outcomes;
    for (const QJsonValue& element : document.array()) {
        if (!element.isObject())
            return std::nullopt;
        const QJsonObject object = element.toObject();
        const QJsonValue at = object.value(QLatin1String("at"));
        const QJsonValue failure = object.value(QLatin1String("googleFailure"));
        if (!at.isDouble() || !failure.isBool() || std::fabs(at.toDouble()) > maxReferenceSeconds)
            return std::nullopt;
        outcomes.append(Outcome{ReferenceClock::date(at.toDouble()), failure.toBool()});
    }
    return outcomes;
}

} // namespace vocapel
