// The launch from the single-instance guard to the running timers, and the clean-up at the
// end; the update check, the menu, the zoom keys and accessibility are in
// DesktopLaunchInteraction.cpp.

#include "DesktopLaunch.h"

#include "DesktopServices.h"
#include "LaunchGuards.h"
#include "RuntimeDirectory.h"
#include "Shell/AppDelegate.h"
#include "Shell/Launcher/Launcher.h"
#include "Shell/Screenshot/Screenshot.h"
#include "Shell/Screenshot/ScreenshotEditorWindowController.h"
#include "SingleInstanceGuard.h"
#include "State/AppState.h"
#include "UpdateChecks.h"

#include "Reports/CrashReportPrompt.h"
#include "Reports/MemoryFootprint.h"
#include "Reports/MemoryFootprintProbe.h"
#include "Shell/SystemWorkspaceOpener.h"
#include "Shell/Updates/RunningVersion.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"
#include "Storage/KeychainStore.h"
#include "Storage/OpenAIKeychainStore.h"
#include "Storage/UserDefaults.h"
#include "Views/FailurePanel/FailureDialogController.h"
#include "Views/FailurePanel/FailurePanel.h"
#include "Views/Kit/Panels/BlockingQuestion.h"
#include "Views/Kit/Panels/ModalAlertPresenter.h"
#include "Views/Updates/UpdateBannerController.h"
#include "platform/KeyEventBackend.h"
#include "platform/PlatformServices.h"
#include "platform/WindowCloseRequests.h"
#include "platform/WindowFocusBackend.h"
#include "platform/posix/CrashLogWriter.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QWidget>

namespace vocapel {

AlertRequest DesktopLaunch::runtimeFolderAlert(const QString& folder)
{
    AlertRequest alert;
    alert.messageText = QStringLiteral("ボカペル");
    alert.informativeText
        = QStringLiteral("実行時フォルダ（%1）を使えないため、ボカペルを起動できません。"
                         "フォルダの所有者と権限を確認してください。")
              .arg(folder);
    alert.buttons = {QStringLiteral("OK")};
    return alert;
}

DesktopLaunch::DesktopLaunch(Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_delegate(std::make_unique<AppDelegate>())
{
    WindowFocusBackend* focus = m_services.platform ? &m_services.platform->windowFocus() : nullptr;
    alerts = std::make_shared<ModalAlertPresenter>(
        [launch = QPointer<DesktopLaunch>(this)] {
            return launch ? launch->mainWindow() : nullptr;
        },
        focus);
    workspace = std::make_shared<SystemWorkspaceOpener>();
    isAccessibilityTrusted
        = [platform = m_services.platform] { return platform->keyEvents().isAvailable(); };
    executablePath = QCoreApplication::applicationFilePath();
    isOnReadOnlyVolume = &LaunchGuards::isOnReadOnlyVolume;
    crashLogDirectory = CrashLogWriter::defaultDirectory();
    exitEventLoops = [] { QCoreApplication::exit(0); };
    m_delegate->quitApplication = [this] { requestQuit(); };
    m_delegate->httpSession = m_services.http;
    m_accessibilityTimer.setInterval(accessibilityPollPeriod);
    connect(&m_accessibilityTimer, &QTimer::timeout, this,
        &DesktopLaunch::refreshAccessibilityPermissionStatus);
}

DesktopLaunch::~DesktopLaunch()
{
    if (m_services.platform)
        m_services.platform->windowCloseRequests().setHandler({});
    if (m_zoomKeyMonitorInstalled && qApp)
        qApp->removeEventFilter(this);
    // The windows go before the state they show.
    m_failureDialogController.reset();
    m_updateBannerController.reset();
    m_delegate.reset();
}

QWidget* DesktopLaunch::mainWindow() const
{
    return m_delegate ? m_delegate->mainWindow() : nullptr;
}

void DesktopLaunch::log(const QString& line) const
{
    m_services.logger->log(line);
}

std::unique_ptr<QSettings> DesktopLaunch::openDefaults() const
{
    return UserDefaults::open([this](const QString& line) { log(line); });
}

DesktopLaunch::Outcome DesktopLaunch::launch(bool isCommandLineRun)
{
    // Closing an alert must not end the program: it lives on in the tray.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    const auto logLine = [this](const QString& line) { log(line); };
    const QString runtime
        = runtimeDirectory.isEmpty() ? RuntimeDirectory::choose(logLine) : runtimeDirectory;
    m_instanceGuard = std::make_unique<SingleInstanceGuard>(runtime, logLine);
    switch (m_instanceGuard->claim()) {
    case SingleInstanceGuard::Claim::primary:
        break;
    case SingleInstanceGuard::Claim::activated:
    case SingleInstanceGuard::Claim::otherCopyRuns:
        return Outcome::quit;
    case SingleInstanceGuard::Claim::unusable:
        // Without a lock this copy cannot know whether it would be a second one.
        alerts->run(
            runtimeFolderAlert(runtime.isEmpty() ? RuntimeDirectory::fallbackPath() : runtime));
        return Outcome::failed;
    }
    // A window that a question blocks takes no close request; one brings the question
    // forward, from the first alert of the launch on.
    if (m_services.platform)
        BlockingQuestion::followCloseRequests(
            m_services.platform->windowCloseRequests(), &m_services.platform->windowFocus());
    connect(m_instanceGuard.get(), &SingleInstanceGuard::activationRequested, this, [this] {
        m_delegate->showMainWindow();
        emit activationRequested();
    });

    if (!isCommandLineRun
        && !LaunchGuards::checkMovedApplication(
            executablePath, isOnReadOnlyVolume(executablePath),
            [this](const QString& line) { log(line); }, *alerts, *workspace))
        return Outcome::quit;
    if (m_quitRequested)
        return Outcome::quit;

    writeRunningMarker();

    {
        KeychainStore gemini(std::nullopt, m_services.keychain);
        OpenAIKeychainStore openAI(m_services.keychain);
        LaunchGuards::prepareAPIKey(
            *m_services.store, gemini, openAI, *openDefaults(), *alerts, *workspace);
    }
    // A quit asked for while an alert was open ended that alert's loop: end here.
    if (m_quitRequested)
        return Outcome::quit;

    createState();
    wireState();
    // With the state there, so that no answer of the first check finds nobody to take it.
    startUpdater();
    installZoomKeyMonitor();
    createWindows();
    m_state->start();
    logMemory();
    m_delegate->observePhase(*m_state);
    startTicking();
    showMainWindowAtLaunch();

    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        startAccessibilityPermissionPolling();
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState applicationState) {
            if (applicationState == Qt::ApplicationActive)
                applicationDidBecomeActive();
            else
                applicationWillResignActive();
        });
    requestAccessibilityIfNeeded();
    if (m_quitRequested)
        return Outcome::quit;
    if (m_pendingCrash) {
        CrashReportPrompt::handle(
            *m_pendingCrash, *m_state, std::shared_ptr<QSettings>(openDefaults()), m_services.http);
        m_pendingCrash.reset();
    }
    return m_quitRequested ? Outcome::quit : Outcome::running;
}

void DesktopLaunch::requestQuit()
{
    m_quitRequested = true;
    // Every running loop ends, a modal alert's too; the launch and the caller of the main
    // loop look at the flag.
    if (exitEventLoops)
        exitEventLoops();
}

RunningMarker DesktopLaunch::runningMarker(const QDateTime& now)
{
    return RunningMarker{now, ReleaseNotesVersionPolicy::currentVersionOfApplication(),
        qint32(QCoreApplication::applicationPid())};
}

void DesktopLaunch::writeRunningMarker()
{
    const RunningMarkerStore store{m_services.store->directory()};
    m_pendingCrash = CrashReportPrompt::pending(store.read(), *openDefaults(), crashLogDirectory);
    const RunningMarker marker = runningMarker(QDateTime::currentDateTimeUtc());
    try {
        store.write(marker);
        m_runningMarkerStore = store;
    } catch (...) {
        log(QStringLiteral("running marker write FAILED"));
    }
    // A crash from here on leaves a log the next launch finds by this run's marker.
    CrashLogWriter::install(crashLogDirectory, marker.launchedAt, marker.version);
}

void DesktopLaunch::createState()
{
    m_state = std::make_unique<AppState>(DesktopServices::make(m_services, alerts, workspace));
}

void DesktopLaunch::wireState()
{
    // The editor's toolbar follows the text zoom, its windows the appearance setting.
    if (auto* editor
        = dynamic_cast<ScreenshotEditorWindowController*>(m_state->screenshot().editor()))
        Screenshot::followState(*editor, *m_state);
    // The main window follows mainWindowRequested once the delegate has built it.
}

void DesktopLaunch::createWindows()
{
    AppWindow* window = m_delegate->createMainWindow(*m_state);
    if (window && window->layout()) {
        auto* menuBar = new QMenuBar(window);
        installApplicationMenu(*menuBar);
        window->layout()->setMenuBar(menuBar);
        // The pages keep their size; the window grows by the bar as far as the screen lets it.
        m_delegate->placeMainWindow();
    }
    m_delegate->createFloatingPanel(*m_state);
    if (ClampedPanel* bar = m_delegate->floatingPanel()) {
        m_updateBannerController = std::make_unique<UpdateBannerController>(*m_state, *bar);
        connect(m_delegate.get(), &AppDelegate::barVisibilityChanged,
            m_updateBannerController.get(), &UpdateBannerController::barVisibilityChanged);
    }
    m_failureDialogController = std::make_unique<FailureDialogController>(
        *m_state, m_delegate->floatingBarFrameProvider());
    if (ClampedPanel* bar = m_delegate->floatingPanel())
        m_failureDialogController->followBarSize(*bar);
    m_delegate->createLauncherPanel(*m_state, m_services.platform->windowFocus());
    // The delegate is the context: the launcher's requests stop reaching it once it is gone.
    AppDelegate* delegate = m_delegate.get();
    connect(&m_state->launcher(), &Launcher::launcherOpenRequested, delegate,
        [delegate](const LauncherLayout& layout) { delegate->showLauncher(layout); });
    connect(&m_state->launcher(), &Launcher::launcherCloseRequested, delegate,
        [delegate](bool reactivate) { delegate->hideLauncher(reactivate); });
    m_delegate->createStatusItem();
    m_delegate->updateChecker = [self = QPointer<DesktopLaunch>(this)] {
        if (self)
            self->checkForUpdates();
    };
    m_delegate->setCanCheckForUpdates(m_canCheckForUpdates);
}

void DesktopLaunch::showMainWindowAtLaunch()
{
    // Without a tray to hold the status item the window is the only way in.
    if (m_state->config().showMainWindowOnStart || !QSystemTrayIcon::isSystemTrayAvailable())
        m_delegate->showMainWindow();
    else if (QWidget* window = mainWindow())
        window->hide();
}

void DesktopLaunch::logMemory()
{
    const std::optional<MemoryFootprintSample> sample = MemoryFootprint::current();
    log(sample ? MemoryFootprint::logLine(*sample) : QStringLiteral("mem: unavailable"));
}

void DesktopLaunch::startTicking()
{
    m_ticker = std::make_unique<StateTicker>(*m_state, tickPeriod);
}

void DesktopLaunch::applicationWillTerminate()
{
    if (m_ticker)
        m_ticker->stop();
    m_accessibilityTimer.stop();
    if (m_zoomKeyMonitorInstalled) {
        qApp->removeEventFilter(this);
        m_zoomKeyMonitorInstalled = false;
    }
    if (!m_runningMarkerStore)
        return;
    try {
        m_runningMarkerStore->remove();
    } catch (...) {
        if (m_state)
            m_state->logger().log(QStringLiteral("running marker removal FAILED"));
    }
}

} // namespace vocapel
