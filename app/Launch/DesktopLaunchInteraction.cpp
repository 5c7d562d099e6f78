// The parts of the launch the user works with once the program runs: the update check,
// the application menu, the zoom keys and the accessibility permission.

#include "DesktopLaunch.h"

#include "Audio/InputDevices.h"
#include "LaunchGuards.h"
#include "Shell/AppDelegate.h"
#include "Shell/LoginItem.h"
#include "Shell/Permissions.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "UpdateChecks.h"

#include "Settings/ZoomPolicy.h"
#include "Shell/WorkspaceOpening.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QUrl>
#include <QWidget>

namespace vocapel {

// ---- Updates ----

void DesktopLaunch::startUpdater()
{
    if (m_updateChecks || !m_state)
        return;
    m_updateChecks = std::make_unique<UpdateChecks>(m_state->updates(),
        UpdateChecks::Services{m_services.http, alerts, workspace,
            std::shared_ptr<QSettings>(openDefaults()), m_services.logger});
    connect(m_updateChecks.get(), &UpdateChecks::canCheckForUpdatesChanged, this,
        &DesktopLaunch::setCanCheckForUpdates);
    m_updateChecks->start();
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
    if (m_updateChecks)
        m_updateChecks->checkForUpdates();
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
    application->addSeparator();
    QAction* quit = application->addAction(QStringLiteral("ボカペルを終了"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(quit, &QAction::triggered, this, [this] { m_delegate->quitAction(); });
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
    // Once the key events work they keep working: the poll waits only for a missing one.
    if (!m_state->permissions().isAccessibilityTrusted())
        m_accessibilityTimer.start();
}

void DesktopLaunch::refreshAccessibilityPermissionStatus()
{
    if (!m_state)
        return;
    m_state->permissions().refreshAccessibilityPermissionStatus();
    if (!m_state->permissions().isAccessibilityTrusted())
        return;
    m_accessibilityTimer.stop();
    if (!m_accessibilityAlertShown)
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
    alerts->run(LaunchGuards::accessibilityAlert());
    m_accessibilityAlertShown = false;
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
