#pragma once

#include "Guidance/TierAssessment.h"

#include <QString>
#include <optional>

namespace vocapel {

// The billing guidance drawn from the free-tier estimate: a title and a message.
struct TierBillingContent {
    QString title;
    QString message;

    // The limit text for a used-up free tier, the check-billing text when the key looks
    // free or the last 24 hours failed too often, otherwise none.
    static std::optional<TierBillingContent> make(const TierAssessment& assessment);

    bool operator==(const TierBillingContent&) const = default;
};

} // namespace vocapel
