#pragma once

#include "State/AlertPresenting.h"

#include "Shell/Updates/Appcast.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class QSettings;

namespace vocapel {

class WorkspaceOpening;

// Leads the user to a newer release: an alert that names the version and offers to open
// the release's web page in the browser (with the address to open by hand when no browser
// takes it). Nothing is ever downloaded or installed. The version last announced at a
// start is kept in the user settings, so a start announces only what the user was not
// told yet. Main thread only.
class UpdateGuide : public QObject {
    Q_OBJECT

public:
    // The setting that holds the version the user was last told about at a start.
    static QString announcedVersionSettingsKey()
    {
        return QStringLiteral("updateAnnouncedVersion");
    }

    UpdateGuide(std::shared_ptr<AlertPresenting> alerts,
        std::shared_ptr<WorkspaceOpening> workspace, std::shared_ptr<QSettings> defaults,
        QObject* parent = nullptr);

    // The alert for `version`: with a page the program may open, its address and a first
    // button that opens it; otherwise where to get the version instead, and, for a link
    // the program refused (`releasePageRefusal`, or `releasePage` itself refused), that it
    // was not opened and why.
    static AlertRequest alert(const QString& version, const QUrl& releasePage,
        std::optional<AddressRefusal> releasePageRefusal = std::nullopt);

    // Shows the alert for `version` unless one of this guide's alerts is still open; true
    // when it was shown. Only a page that Appcast::isAllowedAddress accepts is offered.
    bool offer(const QString& version, const QUrl& releasePage,
        std::optional<AddressRefusal> releasePageRefusal = std::nullopt);
    // A check found `version`: the alert shows when the user asked for that check or was
    // not told about this version before; the version is then remembered as told.
    void announce(const QString& version, const QUrl& releasePage, bool userAsked,
        std::optional<AddressRefusal> releasePageRefusal = std::nullopt);

private:
    void open(const QUrl& page);

    std::shared_ptr<AlertPresenting> m_alerts;
    std::shared_ptr<WorkspaceOpening> m_workspace;
    std::shared_ptr<QSettings> m_defaults;
    bool m_alertOpen = false;
};

} // namespace vocapel
