#include "BugReportDestination.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QSettings>

namespace vocapel {

namespace {

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

BugReportDestination BugReportDestination::fromSettings(const QSettings& settings)
{
    return {endpointFor(settings.value(originKey).toString().trimmed()),
        settings.value(tokenKey).toString().trimmed()};
}

QUrl BugReportDestination::endpointFor(const QString& origin)
{
    const QUrl url(origin, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery()
        || url.hasFragment() || (!url.path().isEmpty() && url.path() != QLatin1String("/")))
        return {};
    const QString scheme = url.scheme().toLower();
    // The token travels in a header: never in the clear, except to this machine in tests.
    if (scheme != QLatin1String("https")
        && !(scheme == QLatin1String("http") && isLoopbackHost(url.host())))
        return {};
    QUrl endpoint = url;
    endpoint.setPath(QStringLiteral("/api/report"));
    return endpoint;
}

bool BugReportDestination::isUsable() const
{
    static const QRegularExpression wellFormed(QStringLiteral("^[0-9a-f]{32}$"));
    return endpoint.isValid() && !endpoint.isEmpty() && wellFormed.match(token).hasMatch();
}

} // namespace vocapel
