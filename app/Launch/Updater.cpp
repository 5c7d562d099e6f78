#include "Updater.h"

#include "Net/HTTPSession.h"
#include "Shell/Updates/Appcast.h"
#include "Shell/Updates/UpdateCheckError.h"

#include <QSettings>

namespace vocapel {

namespace {

// What one check found: the newer release, or none.
std::optional<Appcast::Item> fetchNewerRelease(
    HTTPSession& session, const QUrl& feed, const QString& currentVersion)
{
    HttpRequest request;
    request.url = feed;
    request.timeout = std::chrono::seconds(30);
    const HttpResult result = session.data(request);
    if (result.response.status < 200 || result.response.status >= 300)
        throw UpdaterError(result.response.status,
            QStringLiteral("アップデート情報を取得できませんでした（HTTP %1）")
                .arg(result.response.status));
    return Appcast::newerThan(Appcast::items(result.body), currentVersion);
}

QString feedText(QSettings& settings)
{
    return settings.value(Updater::feedSettingsKey()).toString().trimmed();
}

} // namespace

std::optional<QUrl> Updater::feedFromSettings(QSettings& settings)
{
    const QUrl url(feedText(settings), QUrl::StrictMode);
    return isAllowedFeed(url) ? std::optional<QUrl>(url) : std::nullopt;
}

std::optional<AddressRefusal> Updater::feedRefusal(QSettings& settings)
{
    const QString text = feedText(settings);
    if (text.isEmpty())
        return std::nullopt;
    return Appcast::addressRefusal(QUrl(text, QUrl::StrictMode));
}

QString Updater::feedForLog(QSettings& settings)
{
    const QUrl url(feedText(settings), QUrl::StrictMode);
    return QStringLiteral("scheme=") + url.scheme().toLower() + QStringLiteral(" host=")
        + url.host();
}

bool Updater::isAllowedFeed(const QUrl& url)
{
    return Appcast::isAllowedAddress(url);
}

Updater::Updater(std::shared_ptr<HTTPSession> session, QString currentVersion,
    std::optional<QUrl> feed, QObject* parent)
    : QObject(parent)
    , m_session(std::move(session))
    , m_currentVersion(std::move(currentVersion))
    , m_feed(feed && isAllowedFeed(*feed) ? feed : std::nullopt)
{
    m_dailyTimer.setInterval(checkInterval);
    connect(&m_dailyTimer, &QTimer::timeout, this, &Updater::checkForUpdates);
}

Updater::~Updater() = default;

void Updater::start()
{
    emit canCheckForUpdatesChanged(canCheckForUpdates());
    if (!m_feed)
        return;
    m_dailyTimer.start();
    checkForUpdates();
}

bool Updater::hasFeed() const
{
    return m_feed.has_value();
}

bool Updater::canCheckForUpdates() const
{
    return m_feed.has_value() && !m_checking;
}

void Updater::checkForUpdates()
{
    if (!canCheckForUpdates())
        return;
    setChecking(true);
    m_jobs.run(
        this,
        [session = m_session, feed = *m_feed, version = m_currentVersion] {
            return fetchNewerRelease(*session, feed, version);
        },
        [this](JobOutcome<std::optional<Appcast::Item>> outcome) {
            setChecking(false);
            if (!outcome.succeeded())
                emit aborted(outcome.error());
            else if (const std::optional<Appcast::Item>& found = outcome.value())
                emit foundUpdate(
                    found->displayVersion, found->releasePage, found->releasePageRefusal);
            else
                emit noUpdate();
            emit cycleFinished();
        });
}

void Updater::setChecking(bool checking)
{
    if (m_checking == checking)
        return;
    const bool before = canCheckForUpdates();
    m_checking = checking;
    if (canCheckForUpdates() != before)
        emit canCheckForUpdatesChanged(canCheckForUpdates());
}

} // namespace vocapel
