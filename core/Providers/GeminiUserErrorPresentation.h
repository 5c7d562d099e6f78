#pragma once

#include "Providers/Gemini/GeminiQuotaDetails.h"
#include "Providers/RecentAPIErrorKind.h"

#include <QString>
#include <optional>

namespace vocapel {

// What the user is told about a failed AI request, for either provider.
struct GeminiUserErrorPresentation {
    // The one-line status text, beginning "⚠ ".
    QString message;
    // None when the failure is not one the recent-error card explains.
    std::optional<RecentAPIErrorKind> recentErrorKind;
    // Only for a Gemini rate-limit failure.
    std::optional<GeminiQuotaDetails> quotaDetails;

    bool operator==(const GeminiUserErrorPresentation&) const = default;
};

} // namespace vocapel
