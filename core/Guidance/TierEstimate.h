#pragma once

#include "Foundation/RawValueEnum.h"

namespace vocapel {

// How the user's Gemini key is judged from the outcomes of recent requests.
enum class TierEstimate { unknown, likelyFree, likelyPaid, freeTierLimited };

template <> struct RawValues<TierEstimate> {
    static constexpr std::array<std::pair<TierEstimate, std::u16string_view>, 4> cases{{
        {TierEstimate::unknown, u"unknown"},
        {TierEstimate::likelyFree, u"likelyFree"},
        {TierEstimate::likelyPaid, u"likelyPaid"},
        {TierEstimate::freeTierLimited, u"freeTierLimited"},
    }};
    static constexpr TierEstimate fallback = TierEstimate::unknown;
};

// The two estimates that call for telling the user to set up billing.
constexpr bool needsBillingGuidance(TierEstimate estimate)
{
    return estimate == TierEstimate::likelyFree || estimate == TierEstimate::freeTierLimited;
}

} // namespace vocapel
