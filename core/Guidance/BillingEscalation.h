#pragma once

#include "Providers/Gemini/GeminiQuotaDetails.h"
#include "Providers/RecentAPIErrorKind.h"

#include <QString>

#include <exception>
#include <optional>

namespace vocapel::BillingEscalation {

// Whether a failure is one on the provider's side that may come from a key without
// billing: never a cancellation; rate limits and busy servers; time-outs of the
// connection whatever their kind. Both the outcome history and billing escalation count
// by this rule. `error` is none after a success.
bool counts(const std::optional<RecentAPIErrorKind>& kind, const std::exception* error);

// The quota id of a rate-limit reply that names a free-tier quota ("FreeTier" in any
// letter case): the provider's own confirmation that the key has no billing.
std::optional<QString> freeTierQuotaID(
    const RecentAPIErrorKind& kind, const std::optional<GeminiQuotaDetails>& quotaDetails);

} // namespace vocapel::BillingEscalation
