#include "APIKeyLinks.h"

#include "Providers/ProviderWebPages.h"

namespace vocapel::APIKeyLinks {
namespace {

QString withoutScheme(const QString& address)
{
    const qsizetype separator = address.indexOf(QLatin1String("://"));
    return separator < 0 ? address : address.mid(separator + 3);
}

} // namespace

const QString& issuePageURLString()
{
    static const QString address = QStringLiteral("https://")
        + ProviderWebPages::googleAIStudioHost() + QStringLiteral("/api-keys");
    return address;
}

const QUrl& issuePageURL()
{
    static const QUrl url(issuePageURLString());
    return url;
}

const QString& issuePageDisplay()
{
    static const QString display = withoutScheme(issuePageURLString());
    return display;
}

const QString& openAIIssuePageURLString()
{
    static const QString address = QStringLiteral("https://")
        + ProviderWebPages::openAIPlatformHost() + QStringLiteral("/api-keys");
    return address;
}

const QUrl& openAIIssuePageURL()
{
    static const QUrl url(openAIIssuePageURLString());
    return url;
}

const QString& openAIIssuePageDisplay()
{
    static const QString display = withoutScheme(openAIIssuePageURLString());
    return display;
}

const QUrl& openAIPricingURL()
{
    static const QUrl url(QStringLiteral("https://openai.com/api/pricing/"));
    return url;
}

const QString& bannerLabel()
{
    static const QString label = issuePageDisplay() + QStringLiteral(" で発行");
    return label;
}

const QString& settingsLabel()
{
    static const QString label = QStringLiteral("APIキーの発行はこちら");
    return label;
}

} // namespace vocapel::APIKeyLinks
