#include "Updater.h"

#include "Net/HTTPSession.h"
#include "Shell/Updates/Appcast.h"
#include "Shell/Updates/UpdateCheckError.h"

#include <QSettings>

namespace vocapel {

namespace {

// What one check found: the newer release's display version, or none.
std::optional<QString> fetchNewerVersion(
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
    const std::optional<Appcast::Item> newer
        = Appcast::newerThan(Appcast::items(result.body), currentVersion);
    return newer ? std::optional<QString>(newer->displayVersion) : std::nullopt;
}

} // namespace

std::optional<QUrl> Updater::feedFromSettings(QSettings& settings)
{
    const QUrl url(settings.value(feedSettingsKey()).toString().trimmed(), QUrl::StrictMode);
    return isAllowedFeed(url) ? std::optional<QUrl>(url) : std::nullopt;
}

bool Updater::isAllowedFeed(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("https")
        || (scheme == QStringLiteral("http") && url.host() == QStringLiteral("127.0.0.1"));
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
            return fetchNewerVersion(*session, feed, version);
        },
        [this](JobOutcome<std::optional<QString>> outcome) {
            setChecking(false);
            if (!outcome.succeeded()) {
                if (onAborted)
                    onAborted(outcome.error());
            } else if (const std::optional<QString>& found = outcome.value()) {
                if (onFoundUpdate)
                    onFoundUpdate(*found);
            } else if (onNoUpdate) {
                onNoUpdate();
            }
            if (onCycleFinished)
                onCycleFinished();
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
