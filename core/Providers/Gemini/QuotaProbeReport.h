#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

// One request after a round's first 429.
struct QuotaProbeRetryResult {
    // Seconds waited since the round's first 429, in total.
    qint64 waitedSeconds = 0;
    // "429", "ok" or "error".
    QString result;

    bool operator==(const QuotaProbeRetryResult&) const = default;
};

struct QuotaProbeRoundResult {
    // From 1.
    qint64 round = 0;
    // From the round's first 429, or "-".
    QString quotaID;
    QString retryDelay;
    QList<QuotaProbeRetryResult> retries;
    // The waited total at which a retry went through; none when none did.
    std::optional<qint64> actualWait;

    bool operator==(const QuotaProbeRoundResult&) const = default;
};

struct QuotaProbeReport {
    QList<QuotaProbeRoundResult> rounds;
    // Why the run stopped early; none when every round ended in success.
    std::optional<QString> terminalMessage;

    bool operator==(const QuotaProbeReport&) const = default;
};

} // namespace vocapel
