#include "Views/Home/GoogleAIStudioUsageLink.h"

#include "Providers/ProviderWebPages.h"

namespace vocapel {

GoogleAIStudioUsageLink::GoogleAIStudioUsageLink(QWidget* parent)
    : MumoLinkButton(title(), usageURL(), {}, parent)
{
    setObjectName(QStringLiteral("googleAIStudioUsageLink"));
}

const QUrl& GoogleAIStudioUsageLink::usageURL()
{
    static const QUrl url = ProviderWebPages::googleAIStudioUsage();
    return url;
}

QString GoogleAIStudioUsageLink::title()
{
    return QStringLiteral("Google AI Studio で使用量を確認");
}

} // namespace vocapel
