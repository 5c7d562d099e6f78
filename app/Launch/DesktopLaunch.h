#pragma once

#include "Reports/PendingCrashReport.h"
#include "Reports/RunningMarker.h"
#include "Shell/ZoomKeyFilter.h"
#include "State/AlertPresenting.h"
#include "State/StateTicker.h"
#include "cli/ProviderOrigins.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenuBar;
class QSettings;
class QWidget;

namespace vocapel {

class AppDelegate;
class AppLogger;
class AppState;
class DataStore;
class FailureDialogController;
class UpdateBannerController;
class HTTPSession;
class KeychainBackend;
class LowDelaySockets;
class PlatformServices;
class SingleInstanceGuard;
class StateTicker;
class UpdateChecks;
class WorkspaceOpening;

// The desktop program's launch after the data store is open: the single-instance guard,
// the moved-program check, the running marker, the updater, the API keys, the services
// and the one `AppState`, the timers and the key filter; and the clean-up at the end.
// Main thread only.
class DesktopLaunch : public QObject {
    Q_OBJECT

public:
    // What the composition root built once for the whole run.
    struct Services {
        std::shared_ptr<AppLogger> logger;
        std::shared_ptr<DataStore> store;
        std::shared_ptr<HTTPSession> http;
        std::shared_ptr<KeychainBackend> keychain;
        PlatformServices* platform = nullptr;
        ProviderOrigins origins;
        // The socket tuning the HTTP session uses, for the live sessions too; may be none.
        std::shared_ptr<LowDelaySockets> lowDelaySockets;
    };

    explicit DesktopLaunch(Services services, QObject* parent = nullptr);
    ~DesktopLaunch() override;

    // ---- Seams (set before `launch`) ----
    std::shared_ptr<AlertPresenting> alerts;
    std::shared_ptr<WorkspaceOpening> workspace;
    // Whether synthetic key events (and so the paste) work; the key-event backend by default.
    std::function<bool()> isAccessibilityTrusted;
    // Where the single-instance lock and socket live; empty: the session's runtime folder
    // (or the private fallback), chosen at launch.
    QString runtimeDirectory;
    // The program's path and whether its volume is read-only, for the moved-program check.
    QString executablePath;
    std::function<bool(const QString&)> isOnReadOnlyVolume;
    // Where crash logs are written and looked for.
    QString crashLogDirectory;

    enum class Outcome { running, quit, failed };
    // Runs the launch; `quit` when the program should end now (another copy runs, or the
    // user chose to move the program); `failed` when it cannot run (no runtime folder to
    // hold the single-instance lock; the user has been told). `isCommandLineRun`: the
    // arguments hold a mode flag without its argument, which skips the moved-program check.
    Outcome launch(bool isCommandLineRun);
    // What the user is told when the runtime folder cannot hold the single-instance lock.
    static AlertRequest runtimeFolderAlert(const QString& folder);
    // The marker this run writes at launch: launched `now`, named by the running version.
    static RunningMarker runningMarker(const QDateTime& now);
    // The clean-up when the program ends: the key filter goes, the marker is removed.
    void applicationWillTerminate();

    // Asks the program to end (SIGTERM; "ボカペルを終了" once any question about what is
    // unsaved is answered), at any moment: an alert that is open at launch closes, the
    // launch ends with `quit` and the event loop is never entered; once the program runs,
    // its event loop ends.
    void requestQuit();
    bool isQuitRequested() const { return m_quitRequested; }
    // Ends the running event loops; the application's exit by default.
    std::function<void()> exitEventLoops;

    AppState* state() const { return m_state.get(); }
    const std::optional<RunningMarkerStore>& runningMarkerStore() const
    {
        return m_runningMarkerStore;
    }
    bool isAccessibilityPollRunning() const { return m_accessibilityTimer.isActive(); }
    bool isTicking() const { return m_ticker && m_ticker->isTicking(); }

    // The windows, the floating bar and the status item.
    AppDelegate& delegate() const { return *m_delegate; }
    // The main window, when it exists.
    QWidget* mainWindow() const;
    // "表示", "設定…", "アップデートを確認…" and "ボカペルを終了" in the window's menu bar.
    void installApplicationMenu(QMenuBar& menuBar);

    // ---- Updates ----
    bool canCheckForUpdates() const { return m_canCheckForUpdates; }
    void checkForUpdates();

    // ---- Zoom ----
    void installZoomKeyMonitor();
    void performZoom(ZoomAction action);

    // ---- Accessibility ----
    void startAccessibilityPermissionPolling();
    void refreshAccessibilityPermissionStatus();
    void requestAccessibilityIfNeeded();
    void applicationDidBecomeActive();
    void applicationWillResignActive();

    static constexpr std::chrono::milliseconds tickPeriod{50};
    static constexpr std::chrono::milliseconds accessibilityPollPeriod{2000};

signals:
    void canCheckForUpdatesChanged(bool canCheck);
    // Another copy of the program asked this one to come forward.
    void activationRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void log(const QString& line) const;
    // The program's user defaults, checked as UserDefaults::open does; logs to the log.
    std::unique_ptr<QSettings> openDefaults() const;
    // Looks for the previous run's crash, writes this run's marker and installs the
    // crash-log writer.
    void writeRunningMarker();
    void startUpdater();
    void createState();
    void wireState();
    void logMemory();
    void startTicking();
    bool isMainWindowKey() const;
    void setCanCheckForUpdates(bool canCheck);
    void createWindows();
    void showMainWindowAtLaunch();

    Services m_services;
    std::unique_ptr<AppDelegate> m_delegate;
    std::unique_ptr<SingleInstanceGuard> m_instanceGuard;
    std::optional<RunningMarkerStore> m_runningMarkerStore;
    // The previous run's crash, found before the new marker replaced that run's.
    std::optional<PendingCrashReport> m_pendingCrash;
    std::unique_ptr<UpdateChecks> m_updateChecks;
    bool m_canCheckForUpdates = false;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<UpdateBannerController> m_updateBannerController;
    std::unique_ptr<FailureDialogController> m_failureDialogController;
    std::unique_ptr<StateTicker> m_ticker;
    QTimer m_accessibilityTimer;
    bool m_accessibilityAlertShown = false;
    bool m_zoomKeyMonitorInstalled = false;
    bool m_quitRequested = false;
    QList<QPointer<QAction>> m_updateActions;
};

} // namespace vocapel
