#pragma once

#include "Guidance/TierBillingContent.h"
#include "Views/Home/WarningStripeCard.h"

namespace vocapel {

class MumoLinkButton;

// The billing guidance: its title and message and a link to set up billing in Google AI
// Studio, in a card with the warning stripe.
class TierBillingCard : public WarningStripeCard {
    Q_OBJECT

public:
    explicit TierBillingCard(const TierBillingContent& content, QWidget* parent = nullptr);

    static QString linkTitle();
    MumoLinkButton* link() const { return m_link; }

private:
    MumoLinkButton* m_link;
};

} // namespace vocapel
