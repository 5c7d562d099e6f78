// test-labels: x11
#include "Hotkeys/HotkeySpec.h"
#include "Settings/LauncherPositionMode.h"
#include "Shell/AppDelegate.h"
#include "Shell/Launcher/Launcher.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"
#include "Views/Launcher/LauncherPanel.h"
#include "Views/MainWindow/AppWindow.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11GlobalHotkeyBackend.h"
#include "platform/x11/X11WindowFocusBackend.h"

#include "support/AppStateRig.h"
#include "support/ChildCases.h"
#include "support/LauncherRig.h"
#include "support/PasteTargetProcess.h"
#include "support/QtPrinters.h"
#include "support/WindowManagerDisplay.h"

#include <QGuiApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// The launcher panel on an X server of its own with an EWMH window manager (openbox), so
// focus, activation and placement are the real ones and the shared display of the other
// window tests keeps no window manager. Qt's windows stay on the display the process
// started with: each case runs in a child process of this executable on that server, which
// registers the cases only when it is told it is that child.

using namespace vocapel;
using namespace vocapel::test;

namespace {

const char* const childVariable = "VOCAPEL_LAUNCHER_DISPLAY_CHILD";
constexpr int screenWidth = 1024;
constexpr int screenHeight = 768;

// ---- The child: the cases themselves ----

// The panel's place on the server as "WxH+X+Y" (y down), or empty while it is not viewable.
QString serverFrame(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return {};
    QString frame;
    XWindowAttributes attributes{};
    Window child = None;
    int x = 0;
    int y = 0;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable
        && XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        frame = QStringLiteral("%1x%2+%3+%4")
                    .arg(attributes.width)
                    .arg(attributes.height)
                    .arg(x)
                    .arg(y);
    XCloseDisplay(display);
    return frame;
}

// Presses and releases `key` with the modifier keys held, as the keyboard would.
void typeKey(KeySym key, std::initializer_list<KeySym> modifiers = {})
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    for (KeySym modifier : modifiers)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
    for (KeySym modifier : modifiers)
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, modifier), False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}

// A left click at the centre of `window`.
void clickInto(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XWindowAttributes attributes{};
    Window child = None;
    int x = 0;
    int y = 0;
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    XTranslateCoordinates(display, window, DefaultRootWindow(display), attributes.width / 2,
        attributes.height / 2, &x, &y, &child);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    XCloseDisplay(display);
}

// The window the window manager names active (_NET_ACTIVE_WINDOW), or None.
unsigned long managersActiveWindow()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return None;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    unsigned long active = None;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
            XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0, 1, False, XA_WINDOW, &type,
            &format, &count, &after, &data)
            == Success
        && type == XA_WINDOW && format == 32 && count == 1 && data)
        active = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return active;
}

// Every event the X server has for Qt's own connection so far has been read and handled.
void handleQtsPendingEvents()
{
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        XSync(x11->display(), False);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The user's hand on the launcher's key ("cmd+opt+space", Alt+Super+Space): presses it,
// and lets go as soon as the launcher's panel turns active, as a user does on seeing it.
class LauncherKeyHand : public QObject {
public:
    explicit LauncherKeyHand(QWidget& panel)
        : m_display(XOpenDisplay(nullptr))
        , m_panel(panel)
    {
        panel.installEventFilter(this);
    }
    ~LauncherKeyHand() override
    {
        m_panel.removeEventFilter(this);
        release();
        XCloseDisplay(m_display);
    }

    void press()
    {
        for (KeySym key : keys)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, key), True, CurrentTime);
        XSync(m_display, False);
        m_down = true;
    }
    bool isDown() const { return m_down; }
    void release()
    {
        if (!m_down)
            return;
        m_down = false;
        for (auto key = std::rbegin(keys); key != std::rend(keys); ++key)
            XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *key), False, CurrentTime);
        XSync(m_display, False);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_panel && event->type() == QEvent::ActivationChange
            && m_panel.isActiveWindow())
            release();
        return false;
    }

private:
    static constexpr KeySym keys[] = {XK_Super_L, XK_Alt_L, XK_space};
    Display* m_display;
    QWidget& m_panel;
    bool m_down = false;
};

LauncherCard unknownCard(qint64 col, qint64 row, const QString& label)
{
    LauncherCard card;
    card.id = QStringLiteral("00000000-0000-4000-8000-0000000000%1")
                  .arg(row * 10 + col, 2, 10, QLatin1Char('0'));
    card.col = col;
    card.row = row;
    card.kind = LauncherCardKind::unknownKind(QStringLiteral("timer"));
    card.label = label;
    return card;
}

// The delegate's launcher panel over a state of fakes, with the real window focus of this
// display, its requests wired as the launch wires them.
class LauncherOnDisplay : public ::testing::Test {
public:
    using Body = std::function<void(LauncherOnDisplay&)>;
    explicit LauncherOnDisplay(Body body)
        : m_body(std::move(body))
    {
    }

    void start(const AppConfig& config = AppConfig::defaults(),
        const LauncherLayout& layout = LauncherLayout::defaultLayout())
    {
        auto layouts = std::make_shared<HeldLayout>();
        layouts->layout = layout;
        rig.launcherStore = layouts;
        state = &rig.makeQuiet(config);
        connection = X11Connection::open();
        ASSERT_TRUE(connection);
        focus = std::make_unique<X11WindowFocusBackend>(*connection);
        delegate.createLauncherPanel(*state, *focus);
        QObject::connect(&launcher(), &Launcher::launcherOpenRequested, &delegate,
            [this](const LauncherLayout& shown) { delegate.showLauncher(shown); });
        QObject::connect(&launcher(), &Launcher::launcherCloseRequested, &delegate,
            [this](bool reactivate) { delegate.hideLauncher(reactivate); });
    }

    Launcher& launcher() { return state->launcher(); }
    QWidget& panel() { return *delegate.launcherPanel; }
    // Opens the launcher and waits until its panel has the keyboard.
    bool open()
    {
        launcher().toggleLauncher();
        return QTest::qWaitFor([this] { return panel().isActiveWindow(); }, 10000);
    }
    bool waitClosed()
    {
        return QTest::qWaitFor([this] { return !launcher().isLauncherVisible(); }, 10000);
    }
    QString frame() { return serverFrame(panel().winId()); }
    // What the panel looks like to Qt and to the server, for a failure's message.
    std::string seen()
    {
        Display* display = XOpenDisplay(nullptr);
        Window focused = None;
        int revert = 0;
        XGetInputFocus(display, &focused, &revert);
        XCloseDisplay(display);
        return QStringLiteral("visible=%1 active=%2 frame=%3 launcher=%4 foreignFront=%5 "
                              "focus=%6 panel=%7")
            .arg(panel().isVisible())
            .arg(panel().isActiveWindow())
            .arg(frame())
            .arg(launcher().isLauncherVisible())
            .arg(focus->frontmostForeignWindow().value_or(0))
            .arg(focused)
            .arg(panel().winId())
            .toStdString();
    }
    bool waitFrame(const QString& expected)
    {
        return QTest::qWaitFor([&] { return frame() == expected; }, 10000);
    }

    AppStateRig rig;
    AppState* state = nullptr;
    std::unique_ptr<X11Connection> connection;
    std::unique_ptr<X11WindowFocusBackend> focus;
    AppDelegate delegate;

protected:
    void TestBody() override { m_body(*this); }

private:
    Body m_body;
};

// The centre of the 1024×768 screen for the 432×280 panel of a 3 by 2 grid (y down).
const QString centred = QStringLiteral("432x280+296+244");

const ChildCaseList<LauncherOnDisplay>& childCases()
{
    static const ChildCaseList<LauncherOnDisplay> cases = {
        {"TogglingMapsACentredPanelThatTakesTheKeyboardEachTime",
            [](LauncherOnDisplay& t) {
                t.start();
                ASSERT_TRUE(t.open());
                EXPECT_TRUE(t.waitFrame(centred)) << t.frame().toStdString();
                typeKey(XK_Escape);
                ASSERT_TRUE(t.waitClosed());
                ASSERT_TRUE(t.open()) << t.seen();
            }},
        {"ACellKeyRunsItsCardAndModifiedOrUnknownKeysNothing",
            [](LauncherOnDisplay& t) {
                LauncherLayout layout;
                layout.columns = 5;
                layout.rows = 2;
                layout.cards = {unknownCard(0, 0, QStringLiteral("一番")),
                    unknownCard(4, 1, QStringLiteral("十番"))};
                t.start(AppConfig::defaults(), layout);
                ASSERT_TRUE(t.open());
                t.rig.newLogLines();
                typeKey(XK_1, {XK_Shift_L});
                typeKey(XK_0);
                typeKey(XK_a);
                const auto runs
                    = [&] { return t.rig.logLines().filter(QStringLiteral("launcher: run")); };
                ASSERT_TRUE(QTest::qWaitFor([&] { return !runs().isEmpty(); }, 10000));
                // Keys arrive in order: nothing ran before "a".
                EXPECT_EQ(runs(), QStringList({"launcher: run timer 十番"}));
                EXPECT_TRUE(t.launcher().isLauncherVisible());
            }},
        {"EscapeGivesTheKeyboardBackToTheWindowInFrontBefore",
            [](LauncherOnDisplay& t) {
                PasteTargetProcess target;
                ASSERT_TRUE(target.startLineEdit());
                t.start();
                std::optional<quint64> before;
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return (before = t.focus->frontmostForeignWindow()).has_value(); },
                    10000));
                ASSERT_TRUE(t.open());
                // Our own panel in front is no other program's window.
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return !t.focus->frontmostForeignWindow().has_value(); }, 10000));

                typeKey(XK_Escape);
                ASSERT_TRUE(t.waitClosed());
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return t.focus->frontmostForeignWindow() == before; }, 10000));
                typeKey(XK_x);
                EXPECT_TRUE(target.waitForText(QStringLiteral("x")));
            }},
        {"AClickIntoAnotherWindowClosesTheLauncher",
            [](LauncherOnDisplay& t) {
                PasteTargetProcess target;
                ASSERT_TRUE(target.startLineEdit());
                t.start();
                std::optional<quint64> other;
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return (other = t.focus->frontmostForeignWindow()).has_value(); },
                    10000));
                ASSERT_TRUE(t.open());

                clickInto(*other);
                ASSERT_TRUE(t.waitClosed());
                EXPECT_TRUE(QTest::qWaitFor([&] { return !t.panel().isVisible(); }, 10000));
            }},
        {"OpenedByItsKeyOverTheActiveMainWindowItStaysOpenEveryTime",
            [](LauncherOnDisplay& t) {
                t.start();
                // The main window in front, as the launch shows it.
                AppWindow* window = t.delegate.createMainWindow(*t.state);
                ASSERT_NE(window, nullptr);
                t.delegate.placeMainWindow();
                t.delegate.showMainWindow();
                // The launcher's key, grabbed on the program's own connection; its press
                // toggles the launcher once the grab's reader has handed it on.
                X11GlobalHotkeyBackend hotkeys(*t.connection);
                int released = 0;
                hotkeys.setHandler([&](GlobalHotkeyBackend::EventKind kind, quint32) {
                    if (kind == GlobalHotkeyBackend::EventKind::released) {
                        ++released;
                        return;
                    }
                    QMetaObject::invokeMethod(
                        &t.launcher(), [&] { t.launcher().toggleLauncher(); },
                        Qt::QueuedConnection);
                });
                const HotkeySpec key = HotkeySpec::parse(QStringLiteral("cmd+opt+space"));
                ASSERT_TRUE(hotkeys.registerHotkey(key.keyCode, key.modifiers, 9).has_value());
                LauncherKeyHand hand(t.panel());
                const auto windowId = [](QWidget& w) { return (unsigned long)w.winId(); };

                for (int opening = 1; opening <= 30; ++opening) {
                    SCOPED_TRACE(opening);
                    ASSERT_TRUE(QTest::qWaitFor(
                        [&] {
                            return window->isActiveWindow()
                                && managersActiveWindow() == windowId(*window);
                        },
                        10000))
                        << t.seen();
                    const int releasedBefore = released;
                    hand.press();
                    // Settled: the key is up again and its release read, the window manager
                    // has made the panel the active window and the main window has heard
                    // that it is no longer; then whatever the server still had for Qt.
                    const bool settled = QTest::qWaitFor(
                        [&] {
                            if (!t.launcher().isLauncherVisible() && !hand.isDown())
                                return true;
                            return !hand.isDown() && released > releasedBefore
                                && t.panel().isActiveWindow() && !window->isActiveWindow()
                                && managersActiveWindow() == windowId(t.panel());
                        },
                        10000);
                    hand.release();
                    ASSERT_TRUE(settled) << t.seen();
                    handleQtsPendingEvents();
                    ASSERT_TRUE(t.launcher().isLauncherVisible()) << t.seen();
                    EXPECT_TRUE(t.panel().isActiveWindow()) << t.seen();

                    typeKey(XK_Escape);
                    ASSERT_TRUE(t.waitClosed());
                }
            }},
        {"RememberIgnoresAPlaceMostlyOffScreenAndKeepsADraggedOne",
            [](LauncherOnDisplay& t) {
                AppConfig config = AppConfig::defaults();
                config.launcherPosition = toString(LauncherPositionMode::remember);
                // Only a 90-point strip of the panel would be on the screen.
                config.launcherOrigin = StoredBarOrigin{screenWidth - 90.0, 300};
                t.start(config);
                ASSERT_TRUE(t.open());
                EXPECT_TRUE(t.waitFrame(centred)) << t.frame().toStdString();

                // The user drags it; Escape closes it there.
                t.panel().move(100, 120);
                ASSERT_TRUE(t.waitFrame(QStringLiteral("432x280+100+120")))
                    << t.frame().toStdString();
                typeKey(XK_Escape);
                ASSERT_TRUE(t.waitClosed());
                ASSERT_TRUE(t.state->config().launcherOrigin.has_value());
                EXPECT_EQ(t.state->config().launcherOrigin->x, 100);
                EXPECT_EQ(t.state->config().launcherOrigin->y, screenHeight - 120 - 280);

                ASSERT_TRUE(t.open()) << t.seen();
                EXPECT_TRUE(t.waitFrame(QStringLiteral("432x280+100+120")))
                    << t.frame().toStdString();
            }},
    };
    return cases;
}

[[maybe_unused]] const bool childCasesRegistered
    = registerChildCases<LauncherOnDisplay>(childVariable, "LauncherOnDisplay", &childCases);

// ---- The parent: the server, the window manager and one child per case ----

class LauncherPanelX11Test : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        display = std::make_unique<WindowManagerDisplay>(QSize(screenWidth, screenHeight));
    }
    static void TearDownTestSuite() { display.reset(); }

    static inline std::unique_ptr<WindowManagerDisplay> display;
};

TEST_P(LauncherPanelX11Test, PassesInAProcessOnAServerWithAWindowManager)
{
    ASSERT_TRUE(display->isReady()) << "Xvfb and openbox did not start";
    const WindowManagerDisplay::ChildRun run
        = display->runChild(childVariable, QStringLiteral("LauncherOnDisplay.") + GetParam());
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, LauncherPanelX11Test,
    ::testing::Values("TogglingMapsACentredPanelThatTakesTheKeyboardEachTime",
        "ACellKeyRunsItsCardAndModifiedOrUnknownKeysNothing",
        "EscapeGivesTheKeyboardBackToTheWindowInFrontBefore",
        "AClickIntoAnotherWindowClosesTheLauncher",
        "OpenedByItsKeyOverTheActiveMainWindowItStaysOpenEveryTime",
        "RememberIgnoresAPlaceMostlyOffScreenAndKeepsADraggedOne"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
