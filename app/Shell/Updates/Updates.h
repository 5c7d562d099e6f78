#pragma once

#include "State/Published.h"

#include "Dictation/AppPhase.h"
#include "Shell/Updates/UpdateCheckState.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>
#include <optional>

namespace vocapel {

// The update check and the floating bar's update banner: whether a feed is set to check,
// the check's state, the version whose banner the user closed, and the requests that
// start a check or show the guidance to a newer release. Main thread only.
class Updates final : public QObject {
    Q_OBJECT

public:
    explicit Updates(QObject* parent = nullptr);

    // The launch started its updater, with or without a feed to check. `feedRefusal`: why
    // the feed the settings name was refused; `settingsFile`: the settings file the updater
    // read (empty: the one named at construction stays).
    void updaterStarted(bool hasFeed, std::optional<AddressRefusal> feedRefusal = std::nullopt,
        const QString& settingsFile = QString());

    // Moves the update check on by `event`, which happened at `now`.
    void reduceUpdateCheck(const UpdateCheckEvent& event, const QDateTime& now);

    // Asks whoever runs the updater to check (the update page's check button); nothing
    // happens while nobody listens.
    void requestUpdateCheck();
    // Asks for the guidance to the available version (the update page's "更新の案内を表示");
    // nothing happens in any other state.
    void showUpdateGuidance();
    // A click on the update banner's message: with the banner the user sees for `phase` and
    // `failureDialogShown` clickable, the guidance is asked for; otherwise nothing happens.
    void openUpdateBanner(const AppPhase& phase, bool failureDialogShown);
    // The banner's close mark: the available version's banner stays closed for this run.
    void dismissUpdateBanner();

    // False until the launch's updater says it has a feed: without one nothing is checked.
    VOCAPEL_PUBLISHED(bool, hasUpdateFeed, setHasUpdateFeed){false};
    // Why the feed the settings name is not checked; none when they name none or it is.
    VOCAPEL_PUBLISHED(std::optional<AddressRefusal>, updateFeedRefusal, setUpdateFeedRefusal);
    // The user settings file where the feed is set: the program's default file until the
    // launch names the one its updater read.
    VOCAPEL_PUBLISHED(QString, userSettingsFile, setUserSettingsFile);
    VOCAPEL_PUBLISHED(UpdateCheckState, updateCheck, setUpdateCheck);
    // Never stored: no version is dismissed at launch.
    VOCAPEL_PUBLISHED(
        std::optional<QString>, dismissedUpdateBannerVersion, setDismissedUpdateBannerVersion);

signals:
    // An update check should start.
    void updateCheckRequested();
    // The user wants to know how to get `version`; `releasePage` is its web page from the
    // feed, empty when there is none the program may open; `releasePageRefusal` tells why
    // the feed's link was refused, if it was.
    void updateGuidanceRequested(const QString& version, const QUrl& releasePage,
        std::optional<AddressRefusal> releasePageRefusal);
};

} // namespace vocapel
