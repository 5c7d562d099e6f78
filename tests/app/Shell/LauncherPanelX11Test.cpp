// test-labels: x11
#include "Settings/LauncherPositionMode.h"
#include "Shell/AppDelegate.h"
#include "Shell/Launcher/Launcher.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"
#include "Views/Launcher/LauncherPanel.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11WindowFocusBackend.h"

#include "support/AppStateRig.h"
#include "support/LauncherRig.h"
#include "support/PasteTargetProcess.h"
#include "support/QtPrinters.h"
#include "support/WindowManagerDisplay.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// The launcher panel on an X server of its own with an EWMH window manager, so focus,
// activation and placement are the real ones; each case runs in a child process of this
// executable on that server (WindowManagerDisplay).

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

const std::vector<std::pair<const char*, LauncherOnDisplay::Body>>& childCases()
{
    static const std::vector<std::pair<const char*, LauncherOnDisplay::Body>> cases = {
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

// Registered only in the child: the parent lists only the cases that start it.
[[maybe_unused]] const bool childCasesRegistered = [] {
    if (!qEnvironmentVariableIsSet(childVariable))
        return false;
    for (const auto& [name, body] : childCases()) {
        ::testing::RegisterTest("LauncherOnDisplay", name, nullptr, nullptr, __FILE__, __LINE__,
            [body = body]() -> ::testing::Test* { return new LauncherOnDisplay(body); });
    }
    return true;
}();

// ---- The parent: the server, the window manager and one child per case ----

class LauncherPanelX11Test : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        display = new WindowManagerDisplay(QSize(screenWidth, screenHeight));
    }

    static void TearDownTestSuite()
    {
        delete display;
        display = nullptr;
    }

    static inline WindowManagerDisplay* display = nullptr;
};

TEST_P(LauncherPanelX11Test, PassesInAProcessOnAServerWithAWindowManager)
{
    ASSERT_TRUE(display->isReady()) << "Xvfb and openbox did not start";
    const WindowManagerDisplay::ChildRun run = display->runChild(
        childVariable, QStringLiteral("LauncherOnDisplay.") + QLatin1String(GetParam()));
    EXPECT_TRUE(run.ended);
    EXPECT_TRUE(run.passed) << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, LauncherPanelX11Test,
    ::testing::Values("TogglingMapsACentredPanelThatTakesTheKeyboardEachTime",
        "ACellKeyRunsItsCardAndModifiedOrUnknownKeysNothing",
        "EscapeGivesTheKeyboardBackToTheWindowInFrontBefore",
        "AClickIntoAnotherWindowClosesTheLauncher",
        "RememberIgnoresAPlaceMostlyOffScreenAndKeepsADraggedOne"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
