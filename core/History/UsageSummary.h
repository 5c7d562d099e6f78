#pragma once

#include <QtGlobal>

namespace vocapel {

// Requests and recorded seconds of one day, its month and all time.
struct UsageSummary {
    qint64 todayRequests = 0;
    double todaySeconds = 0;
    qint64 monthRequests = 0;
    double monthSeconds = 0;
    qint64 totalRequests = 0;
    double totalSeconds = 0;
    // Today's requests that went to Gemini, which Google's free tier counts.
    qint64 todayGeminiRequests = 0;

    bool operator==(const UsageSummary&) const = default;
};

} // namespace vocapel
