#pragma once

#include "Dictation/AppPhase.h"
#include "MenuBarActions.h"
#include "Views/Kit/Panels/ClampedPanel.h"
#include "Views/MainWindow/AppWindow.h"
#include "Views/MainWindow/ThemeStickerView.h"
#include "platform/CompositorCheck.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace vocapel {

class AppState;
class FloatingBarContentView;
class HTTPSession;
class LauncherPanel;
class QuitConfirmation;
class WindowFocusBackend;
struct LauncherLayout;

// Owns every window of the program and keeps them in step with the recording: the main
// window (created hidden, shown on demand, hidden instead of closed), the floating bar
// with the live transcript panel above it and the two theme stickers beside it, and the
// status item with its menu. Main thread only.
class AppDelegate : public QObject, public WindowDelegate {
    Q_OBJECT

public:
    // Builds the main window for a content rectangle (top-left origin, in pixels).
    using WindowFactory = std::function<std::unique_ptr<AppWindow>(const QRect& contentRect)>;

    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    static constexpr QSize mainWindowMinimumSize{1100, 560};
    static constexpr QSizeF liveTranscriptPanelSize{400, 120};
    static constexpr double liveTranscriptPanelGap = 8;
    static constexpr QSizeF stickerPanelSize{96, 96};
    static constexpr double stickerGap = 4;

    // Closing the last window never ends the program; the status item stays.
    static bool applicationShouldTerminateAfterLastWindowClosed() { return false; }

    // ---- Windows ----
    AppWindow* createMainWindow(AppState& state, const WindowFactory& windowFactory = {});
    // Sizes the hidden main window from the saved size, leaving room on the main screen for
    // the title bar and the window's menu bar, centres it there and maximizes it when it
    // was closed maximized. Again after a menu bar is added.
    void placeMainWindow();
    void showMainWindow();
    // Puts the page content into `window` when it has none, keeping the window's frame.
    void attachMainWindowContent(AppWindow& window, AppState& state);
    void createFloatingPanel(AppState& state);
    void createLiveTranscriptPanel(AppState& state, ClampedPanel& parent);
    void createStickerPanels(AppState& state, ClampedPanel& parent);
    void updateStickerPanels(AppState& state, ClampedPanel& parent, bool visible);
    // Follows every change of the recording phase, starting with the current one.
    void observePhase(AppState& state);
    // The floating bar's frame (y up), or the zero rectangle without a bar.
    QRectF floatingBarFrame() const;
    // Where the bar stands (y up): the bottom left of its frame, or where that was before
    // the bar was lowered to grow on a screen without room above it. Saved and restored.
    QPointF floatingBarOrigin() const;
    // The same, as a function that outlives neither the delegate nor the bar.
    std::function<QRectF()> floatingBarFrameProvider();

    AppState* state() const;
    AppWindow* mainWindow() const { return m_mainWindow.get(); }
    ClampedPanel* floatingPanel() const { return m_floatingPanel.get(); }
    ClampedPanel* liveTranscriptPanel() const { return m_liveTranscriptPanel.get(); }
    QWidget* stickerLeftPanel() const { return m_stickerLeftPanel.get(); }
    QWidget* stickerRightPanel() const { return m_stickerRightPanel.get(); }
    // The program's HTTP session, handed to the pages that send error reports.
    std::shared_ptr<HTTPSession> httpSession;
    // The launcher panel, once the launcher exists.
    QPointer<QWidget> launcherPanel;
    // Builds the hidden launcher panel for the state's layout; `windows` tells which window
    // was in front before it shows and brings that one back (it must outlive the delegate).
    void createLauncherPanel(AppState& state, WindowFocusBackend& windows);
    // Shows the panel for `layout` on the screen under the pointer (or at its remembered
    // place), fading it in with the keyboard; remembers the window that was in front.
    void showLauncher(const LauncherLayout& layout);
    // Hides the panel at once, lets the state remember its place and, when asked, gives the
    // keyboard back to the window that was in front before it showed.
    void hideLauncher(bool thenActivatePrevious);
    // Whether the screen blends translucent windows; without that the floating panels are
    // cut to their rounded outlines. The display's own answer unless set before the panels.
    std::function<bool()> compositorRunning = CompositorCheck::isRunning;

    // ---- Window delegate ----
    bool windowShouldClose(QWidget& window) override;
    void windowDidResize(QWidget& window) override;
    void windowDidEndLiveResize(QWidget& window) override;
    void windowDidBecomeKey(QWidget& window) override;
    void windowDidResignKey(QWidget& window) override;
    void windowDidAppear(QWidget& window) override;

    // ---- Status item ----
    void createStatusItem();
    QSystemTrayIcon* statusItem() const { return m_statusItem.get(); }
    QMenu* statusMenu() const { return m_statusMenu.get(); }
    QAction* loginItemMenuItem() const { return m_loginItemMenuItem; }
    QAction* updateMenuItem() const { return m_updateMenuItem; }
    // The colour the status icon is drawn in while recording or processing; none otherwise.
    std::optional<QColor> statusIconTint() const { return m_statusIconTint; }
    void menuWillOpen();
    void updateLoginItemMenuState();
    // While the shown floating bar cuts its message, the menu starts with the whole texts
    // as disabled items above a separator; otherwise it holds no such items.
    void updateCutMessageItems();

    bool canCheckForUpdates() const { return m_canCheckForUpdates; }
    void setCanCheckForUpdates(bool can);

    // ---- Status menu actions ----
    void toggleRecording();
    void toggleLauncherAction();
    void showWindowAction();
    void showDictionaryAction();
    void showSettingsAction();
    void toggleLoginItemAction();
    void checkForUpdatesAction();
    void checkForUpdates();
    // Starts an update check; the launch supplies it with the updater.
    std::function<void()> updateChecker;
    // "ボカペルを終了" of the status menu and of the window's menu, and the sidebar's quit:
    // with anything unsaved it asks first (QuitConfirmation), then quitApplication.
    void quitAction();
    // Ends the program; the event loop's exit by default, the launch's own quit once it runs.
    std::function<void()> quitApplication;

    // Whether the desktop has a tray to hold the status item; the system's answer by default.
    std::function<bool()> isTrayAvailable;
    // What the first close of the main window says when there is no tray, once per run.
    static QString closedWithoutTrayNotice();

    static constexpr QColor recordingTint{255, 59, 48};
    static constexpr QColor processingTint{0, 122, 255};

signals:
    void canCheckForUpdatesChanged();
    // The floating bar was shown or hidden for `phase` (for the update banner).
    void barVisibilityChanged(const AppPhase& phase);

private:
    // The saved page size as it fits the main screen with `chrome` around it.
    QSize restoredSize(const QSize& chrome) const;
    // What the window manager draws around the main window, with room for a title bar
    // where nothing is known yet.
    QMargins mainWindowDecorations();
    // What the main window adds around its pages: the decorations and the menu bar.
    QSize pageChrome();
    // The main window's smallest size: the pages' minimum with the menu bar, bounded so that
    // the whole window fits the main screen's free area.
    QSize minimumFrameSize();
    // The main window's size when not maximized, and whether it is maximized.
    void rememberMainWindowFrame(QWidget& window);
    void followPhase();
    // Puts the bar at `origin` (y up) at the height its texts need.
    void placeFloatingBar(const QPointF& origin);
    // Gives the bar the height its texts need where it stands.
    void fitFloatingBarHeight();
    // The bar standing at `origin` at the height its texts need: grown upwards, or lowered
    // as far as its screen has no room above it.
    void standFloatingBar(const QPointF& origin);
    void placeChildPanels();
    void raiseBarWithChildren();
    void setStatusIconTint(const std::optional<QColor>& tint);
    // The ringed mark in the tint's colour (the desktop's text colour without one), made once
    // per colour: the tray keeps scaled copies of every new icon it is given.
    QIcon statusIcon(const std::optional<QColor>& tint);

    QPointer<AppState> m_state;
    std::unique_ptr<AppWindow> m_mainWindow;
    // The main window's decorations as the window manager announced them before it was
    // shown: asking waits for the manager's answer, so it is asked once.
    std::optional<QMargins> m_announcedDecorations;
    // The same as last measured while the window showed neither maximized nor full screen.
    std::optional<QMargins> m_normalDecorations;
    std::unique_ptr<ClampedPanel> m_floatingPanel;
    QPointer<FloatingBarContentView> m_floatingBarContent;
    // How far the bar is below where it stands, to fit its height on its screen.
    double m_floatingBarLowered = 0;
    std::unique_ptr<ClampedPanel> m_liveTranscriptPanel;
    std::unique_ptr<QWidget> m_stickerLeftPanel;
    std::unique_ptr<QWidget> m_stickerRightPanel;
    std::unique_ptr<LauncherPanel> m_launcherPanel;
    WindowFocusBackend* m_windowFocus = nullptr;
    // The other program's window that was in front when the launcher showed.
    std::optional<quint64> m_launcherPreviousWindow;
    QMetaObject::Connection m_phaseConnection;
    QMetaObject::Connection m_themeConnection;

    std::unique_ptr<QMenu> m_statusMenu;
    std::unique_ptr<QSystemTrayIcon> m_statusItem;
    QAction* m_loginItemMenuItem = nullptr;
    QAction* m_updateMenuItem = nullptr;
    QList<QAction*> m_cutMessageItems;
    std::unique_ptr<MenuBarFileTranscriptionAction> m_fileTranscriptionMenuAction;
    std::unique_ptr<MenuBarScreenshotAction> m_screenshotMenuAction;
    std::optional<QColor> m_statusIconTint;
    QHash<QRgb, QIcon> m_statusIcons;
    bool m_canCheckForUpdates = false;
    bool m_toldClosedWithoutTray = false;
    // Made at the first quit, over the state of that moment.
    QPointer<QuitConfirmation> m_quitConfirmation;
};

} // namespace vocapel
