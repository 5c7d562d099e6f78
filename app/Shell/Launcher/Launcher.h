#pragma once

#include "State/Published.h"

#include "Settings/Launcher/LauncherLayout.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace vocapel {

class AppLogger;
class DictationSession;
class LauncherLayoutStoring;

// The launcher panel's state: the layout it shows, whether it is open, its keyboard
// selection, the card just carried out and the last failure to store the layout. The panel
// window follows it through launcherOpenRequested and launcherCloseRequested. Main thread
// only.
class Launcher final : public QObject {
    Q_OBJECT

public:
    // `dictation`: the launcher opens only while no recording runs or is processed;
    // `store` keeps the layout.
    Launcher(DictationSession& dictation, std::shared_ptr<LauncherLayoutStoring> store,
        std::shared_ptr<AppLogger> logger, QObject* parent = nullptr);

    // Publishes the stored layout (repaired; the built-in one when none is usable).
    void loadLauncherLayout();
    // Opens or closes the launcher panel. The panel is not built yet: the launcher key's
    // presses arrive here without effect.
    void toggleLauncher();
    // Clears the selection and the completed card and asks the windows to show the panel
    // (launcherOpenRequested); while a recording runs or is processed only logs why not.
    void openLauncher();
    // Closes an open launcher and asks the windows to hide its panel
    // (launcherCloseRequested); nothing when it is closed.
    void closeLauncher(bool thenActivatePrevious);

    VOCAPEL_PUBLISHED(LauncherLayout, launcherLayout, setLauncherLayout){
        LauncherLayout::defaultLayout()};
    VOCAPEL_PUBLISHED(bool, isLauncherVisible, setIsLauncherVisible){false};
    VOCAPEL_PUBLISHED(std::optional<int>, launcherSelectedIndex, setLauncherSelectedIndex);
    VOCAPEL_PUBLISHED(std::optional<QString>, launcherCompletedCardID, setLauncherCompletedCardID);
    // Set by the panel window once the panel is on screen (its grid scales in).
    VOCAPEL_PUBLISHED_SETTABLE(bool, launcherPresentationVisible, setLauncherPresentationVisible){
        false};
    VOCAPEL_PUBLISHED(std::optional<QString>, launcherSaveError, setLauncherSaveError);

signals:
    // The launcher panel should show `layout`.
    void launcherOpenRequested(const LauncherLayout& layout);
    // The launcher panel should hide; `reactivatePrevious`: the application that was active
    // before it opened becomes active again.
    void launcherCloseRequested(bool reactivatePrevious);

private:
    DictationSession& m_dictation;
    std::shared_ptr<LauncherLayoutStoring> m_store;
    std::shared_ptr<AppLogger> m_logger;
};

} // namespace vocapel
