#pragma once

#include "Guidance/TierEstimate.h"

#include <QtGlobal>

namespace vocapel {

// The free-tier estimate of the Gemini key with the counts it was made from. The default
// is the estimate before any evidence: unknown, all counts 0.
struct TierAssessment {
    TierEstimate estimate = TierEstimate::unknown;
    // Outcomes of the last hour and the provider-side failures among them.
    int n1h = 0;
    int fail1h = 0;
    // The day's request count the estimate was made with.
    qint64 today = 0;
    // Outcomes of the last 24 hours and the provider-side failures among them.
    int n24h = 0;
    int fail24h = 0;

    // At least ten outcomes in the last 24 hours, a fifth or more of them failed. Where
    // it holds, the guidance texts quote the 24-hour window instead of the last hour.
    bool hasHighDailyFailureRate() const { return n24h >= 10 && 5 * fail24h >= n24h; }

    // The failure rate in percent that the guidance quotes, rounded half away from zero.
    int billingPercentage() const;

    bool operator==(const TierAssessment&) const = default;
};

} // namespace vocapel
