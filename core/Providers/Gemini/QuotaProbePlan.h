#pragma once

#include "Providers/Gemini/QuotaProbeClientProtocol.h"
#include "Providers/Gemini/QuotaProbeReport.h"

#include <QDateTime>
#include <QTimeZone>
#include <functional>

// The quota probe's schedule: in each round, requests one second apart until the rate
// limit answers 429, then waits the delay the service asked for (60 s when it named none)
// and 15 s more after each further 429, up to 600 s, until a request goes through.
namespace vocapel::QuotaProbePlan {

using Clock = std::function<QDateTime()>;
// Waits the given whole number of seconds.
using Sleep = std::function<void(qint64)>;

// Runs `rounds` rounds (at least one). Stops early, with the reason as the report's
// terminal message, when 60 requests bring no 429, when the limit is a daily one, when
// 600 s of waiting do not clear it, or when a request fails otherwise. Never throws;
// requests never overlap.
QuotaProbeReport run(qint64 rounds, QuotaProbeClientProtocol& client, const Clock& now,
    const QTimeZone& localTimeZone, const Sleep& sleep);

// The rounds as a table with the header "round quotaId retryDelay waited→result
// actualWait": every cell but the last padded to its column's width, cells separated by
// two spaces, lines by "\n", no final line feed.
QString formatTable(const QList<QuotaProbeRoundResult>& rounds);

} // namespace vocapel::QuotaProbePlan
