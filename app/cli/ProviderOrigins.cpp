#include "ProviderOrigins.h"

#include "Services/ProviderRequest.h"
#include "Util/ProviderEndpoints.h"

namespace vocapel {

namespace {

QUrl originFrom(const QProcessEnvironment& environment, const QString& name, const QUrl& fallback)
{
    const QString value = environment.value(name).trimmed();
    if (value.isEmpty())
        return fallback;
    const QUrl url(value, QUrl::StrictMode);
    if (!isUsableOrigin(url))
        return fallback;
    return url;
}

} // namespace

ProviderOrigins ProviderOrigins::publicHosts()
{
    return {
        ProviderEndpoints::gemini(), ProviderEndpoints::geminiLive(), ProviderEndpoints::openAI()};
}

ProviderOrigins ProviderOrigins::fromEnvironment(const QProcessEnvironment& environment)
{
    const ProviderOrigins defaults = publicHosts();
    return {
        originFrom(environment, QStringLiteral("VOCAPEL_GEMINI_ORIGIN"), defaults.gemini),
        originFrom(environment, QStringLiteral("VOCAPEL_GEMINI_LIVE_ORIGIN"), defaults.geminiLive),
        originFrom(environment, QStringLiteral("VOCAPEL_OPENAI_ORIGIN"), defaults.openAI),
    };
}

} // namespace vocapel
