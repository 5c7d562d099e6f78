#include "ProviderOrigins.h"

#include "Providers/ProviderEndpoints.h"

namespace vocapel {

namespace {

const QStringList httpSchemes{QStringLiteral("http"), QStringLiteral("https")};
const QStringList webSocketSchemes{QStringLiteral("ws"), QStringLiteral("wss")};

QUrl originFrom(const QProcessEnvironment& environment, const QString& name, const QUrl& fallback,
    const QStringList& schemes)
{
    const QString value = environment.value(name).trimmed();
    if (value.isEmpty())
        return fallback;
    const QUrl url(value, QUrl::StrictMode);
    const QString path = url.path();
    if (!url.isValid() || !schemes.contains(url.scheme()) || url.host().isEmpty()
        || !url.userInfo().isEmpty() || (!path.isEmpty() && path != QLatin1String("/"))
        || url.hasQuery() || url.hasFragment())
        throw ProviderOrigins::UnusableOrigin(name, schemes);
    return url;
}

} // namespace

ProviderOrigins::UnusableOrigin::UnusableOrigin(QString variable, QStringList schemes)
    : m_variable(std::move(variable))
    , m_schemes(std::move(schemes))
{
}

QString ProviderOrigins::UnusableOrigin::description() const
{
    return m_variable + QStringLiteral(" の値はアドレスとして使えません（") + m_schemes.first()
        + QStringLiteral("://127.0.0.1:8080 のように ") + m_schemes.join(QStringLiteral(" か "))
        + QStringLiteral(" で始まるホストとポートだけを指定してください）");
}

ProviderOrigins ProviderOrigins::publicHosts()
{
    return {
        ProviderEndpoints::gemini(), ProviderEndpoints::geminiLive(), ProviderEndpoints::openAI()};
}

ProviderOrigins ProviderOrigins::fromEnvironment(const QProcessEnvironment& environment)
{
    const ProviderOrigins defaults = publicHosts();
    return {
        originFrom(
            environment, QStringLiteral("VOCAPEL_GEMINI_ORIGIN"), defaults.gemini, httpSchemes),
        originFrom(environment, QStringLiteral("VOCAPEL_GEMINI_LIVE_ORIGIN"), defaults.geminiLive,
            webSocketSchemes),
        originFrom(
            environment, QStringLiteral("VOCAPEL_OPENAI_ORIGIN"), defaults.openAI, httpSchemes),
    };
}

} // namespace vocapel
