#include "AppDelegate.h"

#include "Shell/Launcher/Launcher.h"
#include "Shell/Panels/PanelClamp.h"
#include "Shell/Shell.h"
#include "Shell/WindowSizeRestore.h"
#include "State/AppState.h"
#include "Views/Kit/Panels/ZoomRoot.h"
#include "Views/Launcher/LauncherPanel.h"
#include "Views/MainWindow/MainWindow.h"
#include "platform/ScreenGeometry.h"
#include "platform/WindowFrame.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>

namespace vocapel {

namespace {

// The height of the window's menu bar, 0 without one: the window is that much taller than
// the pages it shows.
int menuBarHeight(const QWidget& window)
{
    const QWidget* bar = window.layout() ? window.layout()->menuBar() : nullptr;
    return bar ? bar->sizeHint().height() : 0;
}

// The size the pages get, which is what the configuration keeps.
QSizeF pageSize(const QWidget& window)
{
    return QSizeF(window.size() - QSize(0, menuBarHeight(window)));
}

bool isMaximized(const QWidget& window)
{
    return window.windowState().testFlag(Qt::WindowMaximized);
}

// Whether the window system sizes the window itself: maximized or full screen.
bool isSizedByTheSystem(const QWidget& window)
{
    return window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
    , quitApplication([] { QCoreApplication::exit(0); })
    , isTrayAvailable(&QSystemTrayIcon::isSystemTrayAvailable)
{
}

QString AppDelegate::closedWithoutTrayNotice()
{
    return QStringLiteral(
        "ボカペルはウインドウを閉じても終了せず、ホットキーで使えるように動き続けます。\n\n"
        "ウインドウをもう一度開くには、ボカペルをもう一度起動してください。\n"
        "終了するには、ウインドウの「ボカペル」メニューから"
        "「ボカペルを終了」（Ctrl+Q）を選んでください。");
}

AppDelegate::~AppDelegate()
{
    disconnect(m_phaseConnection);
}

AppState* AppDelegate::state() const
{
    return m_state.data();
}

// ---- Main window ----

AppWindow* AppDelegate::createMainWindow(AppState& state, const WindowFactory& windowFactory)
{
    m_state = &state;
    const QRect contentRect(
        QPoint(0, 0), restoredSize(QSize(0, int(WindowSizeRestore::titleBarAllowance))));
    std::unique_ptr<AppWindow> window
        = windowFactory ? windowFactory(contentRect) : std::make_unique<AppWindow>();
    window->setGeometry(contentRect);
    window->setWindowTitle(QStringLiteral("ボカペル"));
    window->setAttribute(Qt::WA_QuitOnClose, false);
    window->setDelegate(this);
    state.shell().applyAppearance(window.get());
    if (state.config().showMainWindowOnStart)
        attachMainWindowContent(*window, state);
    m_mainWindow = std::move(window);
    placeMainWindow();
    connect(&state.shell(), &Shell::mainWindowRequested, this, &AppDelegate::showMainWindow,
        Qt::UniqueConnection);
    connect(&state.shell(), &Shell::quitRequested, this, &AppDelegate::quitAction,
        Qt::UniqueConnection);
    return m_mainWindow.get();
}

QMargins AppDelegate::mainWindowDecorations()
{
    AppWindow& window = *m_mainWindow;
    // Those of the window in its normal state, which a maximized window has lost: measured
    // while it shows so, else as the manager announced them before it first showed.
    if (window.isVisible() && !isSizedByTheSystem(window)) {
        if (const QMargins measured = WindowFrame::decorations(window); !measured.isNull())
            m_normalDecorations = measured;
    }
    if (!m_normalDecorations && !m_announcedDecorations && !window.isVisible())
        m_announcedDecorations = WindowFrame::decorations(window);
    QMargins decorations
        = m_normalDecorations.value_or(m_announcedDecorations.value_or(QMargins()));
    // Before anything is known, room for a usual title bar.
    if (decorations.top() <= 0)
        decorations.setTop(int(WindowSizeRestore::titleBarAllowance));
    return decorations;
}

QSize AppDelegate::pageChrome()
{
    const QMargins decorations = mainWindowDecorations();
    return QSize(decorations.left() + decorations.right(),
        decorations.top() + decorations.bottom() + menuBarHeight(*m_mainWindow));
}

QSize AppDelegate::minimumFrameSize()
{
    // The pages' minimum, but never more than the screen holds with the window around them.
    const QSize pages = WindowSizeRestore::minimumContentSize(
        QSizeF(mainWindowMinimumSize), m_state->shell().screenSize(), QSizeF(pageChrome()))
                            .toSize();
    return pages + QSize(0, menuBarHeight(*m_mainWindow));
}

QSize AppDelegate::restoredSize(const QSize& chrome) const
{
    std::optional<QSizeF> saved;
    if (const std::optional<StoredWindowSize>& size = m_state->config().mainWindowSize)
        saved = QSizeF(size->width, size->height);
    return WindowSizeRestore::contentSize(
        saved, QSizeF(mainWindowMinimumSize), m_state->shell().screenSize(), QSizeF(chrome))
        .toSize();
}

void AppDelegate::placeMainWindow()
{
    if (!m_mainWindow || !m_state)
        return;
    AppWindow& window = *m_mainWindow;
    const QMargins decorations = mainWindowDecorations();
    const int bar = menuBarHeight(window);
    // The pages keep their saved size; the window adds its menu bar, and both stay inside
    // the window's frame on the screen.
    const QSize size = restoredSize(pageChrome()) + QSize(0, bar);
    // The normal frame is set outside the maximized state, which the window keeps.
    window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
    window.setMinimumSize(minimumFrameSize());
    window.resize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Centred with the frame around it.
        QRect frame(window.geometry().marginsAdded(decorations));
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft() + QPoint(decorations.left(), decorations.top()));
    }
    if (m_state->config().mainWindowMaximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void AppDelegate::attachMainWindowContent(AppWindow& window, AppState& state)
{
    if (window.content())
        return;
    const QRect frame = window.geometry();
    QPointer<AppState> weakState(&state);
    window.setContent(
        new ZoomRoot(state, [weakState, session = httpSession](QWidget* parent) -> QWidget* {
            return weakState ? new MainWindow(*weakState, parent, session) : new QWidget(parent);
        }));
    // The content never resizes the window to its own size.
    window.setGeometry(frame);
}

void AppDelegate::showMainWindow()
{
    if (!m_mainWindow || !m_state)
        return;
    AppWindow& window = *m_mainWindow;
    const QRect frame = window.geometry();
    attachMainWindowContent(window, *m_state);
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    // A maximized window keeps the frame the window system gives it.
    if (!isSizedByTheSystem(window))
        window.setGeometry(frame);
}

bool AppDelegate::windowShouldClose(QWidget& window)
{
    window.hide();
    if (&window == m_mainWindow.get()) {
        // Without a tray nothing shows that the program still runs.
        if (!m_toldClosedWithoutTray && m_state && isTrayAvailable && !isTrayAvailable()) {
            m_toldClosedWithoutTray = true;
            m_state->shell().showInfoNotice(closedWithoutTrayNotice());
        }
        const QRect frame = window.geometry();
        // The pages exist only while the window shows.
        m_mainWindow->dropContent();
        if (!isSizedByTheSystem(window))
            window.setGeometry(frame);
    }
    return false;
}

void AppDelegate::windowDidResize(QWidget& window)
{
    if (&window != m_mainWindow.get() || !m_state || m_mainWindow->inLiveResize())
        return;
    rememberMainWindowFrame(window);
}

void AppDelegate::windowDidEndLiveResize(QWidget& window)
{
    if (&window != m_mainWindow.get() || !m_state)
        return;
    window.setMinimumSize(minimumFrameSize());
    rememberMainWindowFrame(window);
}

void AppDelegate::rememberMainWindowFrame(QWidget& window)
{
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    if (!isMaximized(window)) {
        m_state->shell().rememberMainWindowSize(pageSize(window), false);
        return;
    }
    // The maximized size is the screen's: the size to come back to stays as saved.
    const std::optional<StoredWindowSize>& saved = m_state->config().mainWindowSize;
    const QSizeF normal = saved
        ? QSizeF(saved->width, saved->height)
        : QSizeF(window.normalGeometry().size() - QSize(0, menuBarHeight(window)));
    m_state->shell().rememberMainWindowSize(normal, true);
}

void AppDelegate::windowDidAppear(QWidget& window)
{
    if (&window != m_mainWindow.get() || isSizedByTheSystem(window))
        return;
    // Now that the window manager's decoration is known, the whole frame goes onto the
    // screen's free area, shrunk where it is larger.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRectF outer = WindowFrame::outerFrame(window);
    const QRectF fitted = PanelClamp::clamp(outer, ScreenGeometry::visibleFrame(*screen));
    if (fitted != outer)
        WindowFrame::setOuterFrame(window, fitted);
}

void AppDelegate::windowDidBecomeKey(QWidget& window)
{
    if (&window == m_mainWindow.get() && m_state)
        window.setMinimumSize(minimumFrameSize());
}

void AppDelegate::windowDidResignKey(QWidget& window)
{
    // The launcher closes itself once it stops being the key window.
    if (launcherPanel && &window == launcherPanel.data() && m_state
        && m_state->launcher().isLauncherVisible())
        m_state->launcher().closeLauncher(true);
}

} // namespace vocapel
