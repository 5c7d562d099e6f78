#pragma once

#include "State/BackgroundJobs.h"

#include "Shell/Updates/Appcast.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <exception>
#include <memory>
#include <optional>

class QSettings;

namespace vocapel {

class HTTPSession;

// Checks an update feed (an RSS appcast) for a newer release and reports what it found.
// It never downloads or runs anything: the user installs a new version as they installed
// this one. Main thread only; the download runs on a worker thread of its own.
class Updater : public QObject {
    Q_OBJECT

public:
    // The setting that holds the feed's address; without it the updater never checks.
    static QString feedSettingsKey() { return QStringLiteral("updateFeedURL"); }
    // The feed from the settings, when it is one the updater may fetch.
    static std::optional<QUrl> feedFromSettings(QSettings& settings);
    // Why the feed the settings name is refused; none when they name none or an allowed one.
    static std::optional<AddressRefusal> feedRefusal(QSettings& settings);
    // The settings' feed address as the log may name it: its scheme and host, never its
    // path or query (which may carry a token).
    static QString feedForLog(QSettings& settings);
    // HTTPS only; plain HTTP is allowed only to 127.0.0.1 (Appcast::isAllowedAddress).
    static bool isAllowedFeed(const QUrl& url);

    Updater(std::shared_ptr<HTTPSession> session, QString currentVersion, std::optional<QUrl> feed,
        QObject* parent = nullptr);
    ~Updater() override;

    // Reports the current can-check value, then checks at once and once a day (when a feed
    // is set).
    void start();
    // Whether a feed is set: without one the updater never checks.
    bool hasFeed() const;
    // True while a feed is set and no check is under way.
    bool canCheckForUpdates() const;
    // Starts a check unless one cannot start now.
    void checkForUpdates();

    static constexpr std::chrono::hours checkInterval{24};

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    // The check's outcome; each check ends with exactly one of the first three, then
    // `cycleFinished`. A found release comes with its web page, empty when the feed gave
    // none the program may open, and why the feed's link was refused, if it was.
    void foundUpdate(const QString& displayVersion, const QUrl& releasePage,
        std::optional<AddressRefusal> releasePageRefusal);
    void noUpdate();
    void aborted(const std::exception_ptr& error);
    void cycleFinished();

private:
    void setChecking(bool checking);

    std::shared_ptr<HTTPSession> m_session;
    QString m_currentVersion;
    std::optional<QUrl> m_feed;
    bool m_checking = false;
    QTimer m_dailyTimer;
    BackgroundJobs m_jobs{1};
};

} // namespace vocapel
