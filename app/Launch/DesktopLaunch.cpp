#include "DesktopLaunch.h"

#include "Audio/InputDevices.h"
#include "DesktopServices.h"
#include "LaunchGuards.h"
#include "RuntimeDirectory.h"
#include "Shell/AppDelegate.h"
#include "Shell/LoginItem.h"
#include "Shell/Permissions.h"
#include "Shell/Shell.h"
#include "SingleInstanceGuard.h"
#include "State/AppState.h"
#include "Updater.h"

#include "Foundation/ReferenceClock.h"
#include "Reports/CrashReportPrompt.h"
#include "Reports/MemoryFootprint.h"
#include "Reports/MemoryFootprintProbe.h"
#include "Settings/ZoomPolicy.h"
#include "Shell/SystemWorkspaceOpener.h"
#include "Shell/Updates/UpdateCheckError.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"
#include "Storage/KeychainStore.h"
#include "Storage/OpenAIKeychainStore.h"
#include "Storage/UserDefaults.h"
#include "Views/FailurePanel/FailureDialogController.h"
#include "Views/FailurePanel/FailurePanel.h"
#include "Views/Kit/ModalAlertPresenter.h"
#include "platform/KeyEventBackend.h"
#include "platform/PlatformServices.h"
#include "platform/posix/CrashLogWriter.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QUrl>
#include <QWidget>

namespace vocapel {

AlertRequest DesktopLaunch::updateFoundAlert(const QString& version)
{
    AlertRequest alert;
    alert.messageText = QStringLiteral("ボカペル");
    alert.informativeText = QStringLiteral("新しいバージョン %1 が公開されています。").arg(version);
    alert.buttons = {QStringLiteral("OK")};
    return alert;
}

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
    alerts = std::make_shared<ModalAlertPresenter>();
    workspace = std::make_shared<SystemWorkspaceOpener>();
    isAccessibilityTrusted
        = [platform = m_services.platform] { return platform->keyEvents().isAvailable(); };
    executablePath = QCoreApplication::applicationFilePath();
    isOnReadOnlyVolume = &LaunchGuards::isOnReadOnlyVolume;
    crashLogDirectory = CrashLogWriter::defaultDirectory();
    m_tickTimer.setInterval(tickPeriod);
    m_accessibilityTimer.setInterval(accessibilityPollPeriod);
    connect(&m_accessibilityTimer, &QTimer::timeout, this,
        &DesktopLaunch::refreshAccessibilityPermissionStatus);
}

DesktopLaunch::~DesktopLaunch()
{
    if (m_zoomKeyMonitorInstalled && qApp)
        qApp->removeEventFilter(this);
    // The windows go before the state they show.
    m_failureDialogController.reset();
    m_delegate.reset();
}

QWidget* DesktopLaunch::mainWindow() const
{
    return m_delegate->mainWindow();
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
    connect(m_instanceGuard.get(), &SingleInstanceGuard::activationRequested, this, [this] {
        m_delegate->showMainWindow();
        emit activationRequested();
    });

    if (!isCommandLineRun
        && !LaunchGuards::checkMovedApplication(
            executablePath, isOnReadOnlyVolume(executablePath),
            [this](const QString& line) { log(line); }, *alerts, *workspace))
        return Outcome::quit;

    writeRunningMarker();
    startUpdater();

    {
        KeychainStore gemini(std::nullopt, m_services.keychain);
        OpenAIKeychainStore openAI(m_services.keychain);
        LaunchGuards::prepareAPIKey(
            *m_services.store, gemini, openAI, *openDefaults(), *alerts, *workspace);
    }

    createState();
    wireState();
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
    if (m_pendingCrash) {
        CrashReportPrompt::handle(
            *m_pendingCrash, *m_state, std::shared_ptr<QSettings>(openDefaults()), m_services.http);
        m_pendingCrash.reset();
    }
    return Outcome::running;
}

void DesktopLaunch::writeRunningMarker()
{
    const RunningMarkerStore store{m_services.store->directory()};
    m_pendingCrash = CrashReportPrompt::pending(store.read(), *openDefaults(), crashLogDirectory);
    const RunningMarker marker{QDateTime::currentDateTimeUtc(),
        QCoreApplication::applicationVersion(), qint32(QCoreApplication::applicationPid())};
    try {
        store.write(marker);
        m_runningMarkerStore = store;
    } catch (...) {
        log(QStringLiteral("running marker write FAILED"));
    }
    // A crash from here on leaves a log the next launch finds by this run's marker.
    CrashLogWriter::install(crashLogDirectory, marker.launchedAt, marker.version);
}

void DesktopLaunch::startUpdater()
{
    if (m_updater)
        return;
    m_updater = std::make_unique<Updater>(m_services.http, QCoreApplication::applicationVersion(),
        Updater::feedFromSettings(*openDefaults()));
    connect(m_updater.get(), &Updater::canCheckForUpdatesChanged, this,
        &DesktopLaunch::setCanCheckForUpdates);
    const auto feed = [this](const UpdateCheckEvent& event) {
        if (m_state)
            m_state->reduceUpdateCheck(event, QDateTime::currentDateTime());
    };
    m_updater->onFoundUpdate = [this, feed](const QString& version) {
        feed(UpdateCheckEvent::foundUpdate(version));
        // Only told, never fetched: the user installs it as they installed this one. Not
        // waited for: the check's cycle ends while the alert is open.
        alerts->ask(updateFoundAlert(version), this, nullptr);
    };
    m_updater->onNoUpdate = [feed] { feed(UpdateCheckEvent::noUpdate()); };
    m_updater->onAborted = [feed](const std::exception_ptr& error) {
        feed(UpdateCheckEvent::aborted(
            UpdateCheckError::classify(error, UpdaterError::noUpdateCode)));
    };
    m_updater->onCycleFinished = [feed] { feed(UpdateCheckEvent::cycleFinished()); };
    m_updater->start();
}

void DesktopLaunch::setCanCheckForUpdates(bool canCheck)
{
    m_canCheckForUpdates = canCheck;
    m_delegate->setCanCheckForUpdates(canCheck);
    for (const QPointer<QAction>& action : std::as_const(m_updateActions)) {
        if (action)
            action->setEnabled(canCheck);
    }
    emit canCheckForUpdatesChanged(canCheck);
}

void DesktopLaunch::checkForUpdates()
{
    if (m_state)
        m_state->reduceUpdateCheck(UpdateCheckEvent::userRequested(), QDateTime::currentDateTime());
    if (m_updater)
        m_updater->checkForUpdates();
}

void DesktopLaunch::createState()
{
    m_state = std::make_unique<AppState>(DesktopServices::make(m_services, alerts, workspace));
}

void DesktopLaunch::wireState()
{
    // The main window follows mainWindowRequested once the delegate has built it.
    connect(m_state.get(), &AppState::updateCheckRequested, this, &DesktopLaunch::checkForUpdates);
}

void DesktopLaunch::createWindows()
{
    AppWindow* window = m_delegate->createMainWindow(*m_state);
    if (window && window->layout()) {
        auto* menuBar = new QMenuBar(window);
        installApplicationMenu(*menuBar);
        window->layout()->setMenuBar(menuBar);
        // The pages keep their size; the window grows by the bar.
        const int barHeight = menuBar->sizeHint().height();
        window->setMinimumSize(window->minimumSize() + QSize(0, barHeight));
        window->resize(window->size() + QSize(0, barHeight));
    }
    m_delegate->createFloatingPanel(*m_state);
    m_failureDialogController = std::make_unique<FailureDialogController>(
        *m_state, m_delegate->floatingBarFrameProvider());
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
    const QPointer<AppState> state(m_state.get());
    connect(&m_tickTimer, &QTimer::timeout, this, [state] {
        if (state)
            state->tick(ReferenceClock::now());
    });
    m_tickTimer.start();
}

void DesktopLaunch::applicationWillTerminate()
{
    m_tickTimer.stop();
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

// ---- Menu ----

void DesktopLaunch::installApplicationMenu(QMenuBar& menuBar)
{
    QMenu* view = menuBar.addMenu(QStringLiteral("表示"));
    const auto addZoom
        = [this, view](const QString& title, const QKeySequence& key, ZoomAction action) {
              QAction* item = view->addAction(title);
              item->setShortcut(key);
              item->setShortcutContext(Qt::WindowShortcut);
              connect(item, &QAction::triggered, this, [this, action] { performZoom(action); });
          };
    addZoom(QStringLiteral("拡大"), QKeySequence(Qt::CTRL | Qt::Key_Equal), ZoomAction::zoomIn);
    addZoom(QStringLiteral("縮小"), QKeySequence(Qt::CTRL | Qt::Key_Minus), ZoomAction::zoomOut);
    addZoom(
        QStringLiteral("実際のサイズ"), QKeySequence(Qt::CTRL | Qt::Key_0), ZoomAction::actualSize);

    QMenu* application = menuBar.addMenu(QStringLiteral("ボカペル"));
    QAction* settings = application->addAction(QStringLiteral("設定…"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    connect(settings, &QAction::triggered, this, [this] {
        if (!m_state)
            return;
        m_state->shell().selectPage(MainPage::settings);
        m_state->shell().requestMainWindow();
    });
    QAction* update = application->addAction(QStringLiteral("アップデートを確認…"));
    update->setEnabled(m_canCheckForUpdates);
    connect(update, &QAction::triggered, this, &DesktopLaunch::checkForUpdates);
    m_updateActions.append(update);
}

// ---- Zoom ----

bool DesktopLaunch::isMainWindowKey() const
{
    QWidget* window = mainWindow();
    return window && window->isActiveWindow();
}

void DesktopLaunch::installZoomKeyMonitor()
{
    if (m_zoomKeyMonitorInstalled)
        return;
    qApp->installEventFilter(this);
    m_zoomKeyMonitorInstalled = true;
}

bool DesktopLaunch::eventFilter(QObject* watched, QEvent* event)
{
    // A key the window's menu has as a shortcut never arrives here as a key press (the
    // shortcut takes it first), so one press zooms once.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !isMainWindowKey())
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const std::optional<ZoomAction> action = ZoomKeyFilter::action(key->key(), key->modifiers());
    if (!action)
        return QObject::eventFilter(watched, event);
    performZoom(*action);
    return true;
}

void DesktopLaunch::performZoom(ZoomAction action)
{
    if (!m_state || !isMainWindowKey())
        return;
    switch (action) {
    case ZoomAction::zoomIn:
        m_state->shell().zoomIn();
        break;
    case ZoomAction::zoomOut:
        m_state->shell().applyZoom(ZoomPolicy::previous(m_state->shell().uiScale()), true);
        break;
    case ZoomAction::actualSize:
        m_state->shell().applyZoom(1.0, true);
        break;
    }
}

// ---- Accessibility ----

void DesktopLaunch::startAccessibilityPermissionPolling()
{
    m_accessibilityTimer.stop();
    if (!m_state || QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    refreshAccessibilityPermissionStatus();
    m_accessibilityTimer.start();
}

void DesktopLaunch::refreshAccessibilityPermissionStatus()
{
    if (!m_state)
        return;
    m_state->permissions().refreshAccessibilityPermissionStatus();
    if (!m_state->permissions().isAccessibilityTrusted() || !m_accessibilityAlertShown)
        return;
    // The permission arrived while the explanation is open: it closes by itself.
    const QString text = LaunchGuards::accessibilityAlert().informativeText;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (box && box->isVisible() && box->informativeText() == text)
            box->done(-1);
    }
}

void DesktopLaunch::requestAccessibilityIfNeeded()
{
    if (!isAccessibilityTrusted || isAccessibilityTrusted())
        return;
    m_accessibilityAlertShown = true;
    const AlertResponse response = alerts->run(LaunchGuards::accessibilityAlert());
    m_accessibilityAlertShown = false;
    if (response.button == 0)
        workspace->open(QUrl(QString::fromLatin1(LaunchGuards::accessibilitySettingsURL)));
}

void DesktopLaunch::applicationDidBecomeActive()
{
    if (m_state)
        m_state->loginItem().refreshLoginItemStatus();
    startAccessibilityPermissionPolling();
}

void DesktopLaunch::applicationWillResignActive()
{
    m_accessibilityTimer.stop();
}

} // namespace vocapel
