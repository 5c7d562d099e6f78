#include "Views/Home/TierBillingCard.h"

#include "Views/Home/GoogleAIStudioUsageLink.h"
#include "Views/Kit/Text/MumoText.h"

#include <QVBoxLayout>

namespace vocapel {

TierBillingCard::TierBillingCard(const TierBillingContent& content, QWidget* parent)
    : WarningStripeCard(parent)
    , m_link(new MumoLinkButton(linkTitle(), GoogleAIStudioUsageLink::usageURL(), {}, this))
{
    setObjectName(QStringLiteral("tierBillingCard"));
    auto* title = MumoText::make(content.title, 15, this, nullptr, QFont::DemiBold);
    title->setWrapping(true);
    auto* message = MumoText::make(content.message, 12, this);
    message->setWrapping(true);
    contentLayout()->addWidget(title);
    contentLayout()->addWidget(message);
    contentLayout()->addWidget(m_link, 0, Qt::AlignLeft);
}

QString TierBillingCard::linkTitle()
{
    return QStringLiteral("Google AI Studio で課金を設定する");
}

} // namespace vocapel
