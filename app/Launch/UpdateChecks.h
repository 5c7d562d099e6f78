#pragma once

#include "UpdateGuide.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QSettings;

namespace vocapel {

class AlertPresenting;
class AppLogger;
class HTTPSession;
class Updater;
class Updates;
class WorkspaceOpening;
struct UpdateCheckEvent;

// The update check as the desktop program runs it: the updater over the feed the settings
// name, its answers fed to the state's update check, the state's requests (a check, the
// guidance) answered, and the guide that leads the user to a newer release. Main thread
// only.
class UpdateChecks : public QObject {
    Q_OBJECT

public:
    struct Services {
        std::shared_ptr<HTTPSession> http;
        std::shared_ptr<AlertPresenting> alerts;
        std::shared_ptr<WorkspaceOpening> workspace;
        // The user settings: the feed's address, the version last announced.
        std::shared_ptr<QSettings> defaults;
        // Where a refused address is logged; none logs nothing.
        std::shared_ptr<AppLogger> logger;
    };

    UpdateChecks(Updates& updates, Services services, QObject* parent = nullptr);
    ~UpdateChecks() override;

    // Tells the state whether a feed is set (or why the one set is refused, which is also
    // logged) and which settings file it was read from, reports whether a check may start,
    // then checks at once and once a day when there is a feed.
    void start();
    // The user's request: without a feed nothing happens (the update page says how to set
    // one); otherwise the state shows the check and the updater runs it.
    void checkForUpdates();
    bool canCheckForUpdates() const;

signals:
    void canCheckForUpdatesChanged(bool canCheck);

private:
    void apply(const UpdateCheckEvent& event);
    void log(const QString& line) const;

    QPointer<Updates> m_updates;
    std::shared_ptr<HTTPSession> m_http;
    std::shared_ptr<QSettings> m_defaults;
    std::shared_ptr<AppLogger> m_logger;
    UpdateGuide m_guide;
    std::unique_ptr<Updater> m_updater;
};

} // namespace vocapel
