#pragma once

#include "State/Published.h"

#include "Dictation/AppPhase.h"
#include "Shell/Updates/UpdateCheckState.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <optional>

namespace vocapel {

// The update check and the floating bar's update banner: the check's state, the version
// whose banner the user closed, and the request that starts a check. Main thread only.
class Updates final : public QObject {
    Q_OBJECT

public:
    explicit Updates(QObject* parent = nullptr);

    // Moves the update check on by `event`, which happened at `now`.
    void reduceUpdateCheck(const UpdateCheckEvent& event, const QDateTime& now);

    // Asks whoever runs the updater to check (the update page's buttons); nothing happens
    // while nobody listens.
    void requestUpdateCheck();
    // A click on the update banner's message: with the banner the user sees for `phase` and
    // `failureDialogShown` clickable, the check starts at `now` and is requested; otherwise
    // nothing happens.
    void openUpdateBanner(const AppPhase& phase, bool failureDialogShown, const QDateTime& now);
    // The banner's close mark: the available version's banner stays closed for this run.
    void dismissUpdateBanner();

    VOCAPEL_PUBLISHED(UpdateCheckState, updateCheck, setUpdateCheck);
    // Never stored: no version is dismissed at launch.
    VOCAPEL_PUBLISHED(
        std::optional<QString>, dismissedUpdateBannerVersion, setDismissedUpdateBannerVersion);

signals:
    // An update check should start.
    void updateCheckRequested();
};

} // namespace vocapel
