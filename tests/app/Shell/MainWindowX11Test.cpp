// test-labels: x11
#include "Shell/AppDelegate.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"

#include "support/AppStateRig.h"
#include "support/ChildCases.h"
#include "support/QtPrinters.h"
#include "support/WindowManagerDisplay.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

// The main window's frame on an X server of its own with a window manager (openbox), which
// decorates, places and maximizes it as a desktop does. Each case runs in a child process
// on that server (see WindowManagerDisplay).

using namespace vocapel;
using namespace vocapel::test;

namespace {

const char* const childVariable = "VOCAPEL_MAIN_WINDOW_DISPLAY_CHILD";
// Room for the window's minimum size of 1100 × 560 and its decoration.
constexpr int screenWidth = 1280;
constexpr int screenHeight = 800;
// A netbook's screen with a task bar: less room than the minimum size and its decoration.
const QSize smallScreen(1024, 600);
constexpr int panelHeight = 36;
constexpr int waitMs = 30000;

// ---- The child: the cases themselves ----

// The delegate's main window over a state of fakes, with the window's menu bar as the launch
// adds it.
class MainWindowOnDisplay : public ::testing::Test {
public:
    using Body = std::function<void(MainWindowOnDisplay&)>;
    explicit MainWindowOnDisplay(Body body)
        : m_body(std::move(body))
    {
    }

    // A launch over `config`: the window is built, gets its menu bar and shows.
    void launch(const AppConfig& config)
    {
        if (!rig.hasState()) {
            // The screen the state measures is this display's, as in the desktop program.
            rig.screen->size = QSizeF(available().size());
            rig.makeQuiet(config);
        }
        delegate = std::make_unique<AppDelegate>();
        window = delegate->createMainWindow(rig.state());
        auto* bar = new QMenuBar(window);
        bar->addMenu(QStringLiteral("ボカペル"));
        window->layout()->setMenuBar(bar);
        delegate->placeMainWindow();
        delegate->showMainWindow();
    }
    // The next launch over what this one saved.
    void relaunch()
    {
        delegate.reset();
        window = nullptr;
        launch(rig.store->loadConfig());
    }
    // Shown by the window manager, with its decoration around it.
    bool waitDecorated()
    {
        return QTest::qWaitFor(
            [this] { return window->isVisible() && window->frameGeometry() != window->geometry(); },
            waitMs);
    }
    bool waitMaximized(bool maximized)
    {
        return QTest::qWaitFor([&] { return window->isMaximized() == maximized; }, waitMs);
    }
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Maximized, its whole frame filling the free area.
    bool waitFillsTheFreeArea()
    {
        return waitMaximized(true)
            && QTest::qWaitFor([this] { return window->frameGeometry() == available(); }, waitMs);
    }
    bool waitFrameInside()
    {
        return QTest::qWaitFor(
            [this] { return available().contains(window->frameGeometry()); }, waitMs);
    }
    std::string seen() const
    {
        const auto rect = [](const QRect& r) {
            return QStringLiteral("%1x%2+%3+%4")
                .arg(r.width())
                .arg(r.height())
                .arg(r.x())
                .arg(r.y());
        };
        return QStringLiteral("frame=%1 content=%2 maximized=%3 screen=%4")
            .arg(rect(window->frameGeometry()), rect(window->geometry()))
            .arg(window->isMaximized())
            .arg(rect(available()))
            .toStdString();
    }
    const AppConfig& saved() { return rig.state().config(); }

    AppStateRig rig;
    std::unique_ptr<AppDelegate> delegate;
    AppWindow* window = nullptr;

protected:
    void TestBody() override { m_body(*this); }

private:
    Body m_body;
};

AppConfig configWith(std::optional<StoredWindowSize> size, bool maximized)
{
    return AppStateRig::configWith([&](AppConfig& config) {
        config.mainWindowSize = size;
        config.mainWindowMaximized = maximized;
    });
}

const ChildCaseList<MainWindowOnDisplay>& childCases()
{
    static const ChildCaseList<MainWindowOnDisplay> cases = {
        // What a maximized window used to leave behind: pages as high as the screen.
        {"ARestoredFrameFitsTheScreensFreeArea",
            [](MainWindowOnDisplay& t) {
                t.launch(configWith(StoredWindowSize{1280, 772}, false));
                ASSERT_TRUE(t.waitDecorated()) << t.seen();
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return t.available().contains(t.window->frameGeometry()); }, waitMs))
                    << t.seen();
                EXPECT_FALSE(t.window->isMaximized());
            }},
        {"AWindowClosedMaximizedReopensMaximized",
            [](MainWindowOnDisplay& t) {
                t.launch(configWith(StoredWindowSize{1150, 600}, false));
                ASSERT_TRUE(t.waitDecorated()) << t.seen();
                t.window->showMaximized();
                ASSERT_TRUE(t.waitMaximized(true)) << t.seen();
                // The size to come back to stays; the state is saved beside it.
                ASSERT_TRUE(QTest::qWaitFor([&] { return t.saved().mainWindowMaximized; }, waitMs));
                EXPECT_EQ(t.saved().mainWindowSize, (StoredWindowSize{1150, 600}));

                // Closed and shown again within the run.
                EXPECT_FALSE(t.window->close());
                t.delegate->showMainWindow();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(t.window, waitMs));
                EXPECT_TRUE(t.waitMaximized(true)) << t.seen();

                // The next launch.
                t.relaunch();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(t.window, waitMs));
                EXPECT_TRUE(t.waitFillsTheFreeArea()) << t.seen();

                // Restoring it gives the saved size back, and forgets the maximized state.
                t.window->showNormal();
                ASSERT_TRUE(t.waitMaximized(false)) << t.seen();
                const int bar = t.window->layout()->menuBar()->sizeHint().height();
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return t.window->size() == QSize(1150, 600 + bar); }, waitMs))
                    << t.seen();
                EXPECT_TRUE(
                    QTest::qWaitFor([&] { return !t.saved().mainWindowMaximized; }, waitMs));
                EXPECT_EQ(t.saved().mainWindowSize, (StoredWindowSize{1150, 600}));
            }},
        // On 1024 × 600 less a 36-pixel panel the whole frame stays in the free area: shown
        // at start, maximized, restored, and after a restart in either state.
        {"OnASmallScreenTheWholeFrameStaysInTheFreeArea",
            [](MainWindowOnDisplay& t) {
                ASSERT_EQ(t.available(), QRect(QPoint(0, 0), smallScreen - QSize(0, panelHeight)));
                t.launch(configWith(std::nullopt, false));
                ASSERT_TRUE(t.waitDecorated()) << t.seen();
                EXPECT_TRUE(t.waitFrameInside()) << t.seen();
                // Nor is its smallest frame, with the decoration of a window that is not
                // maximized, ever larger than the free area.
                const QRect frame = t.window->frameGeometry();
                const QRect content = t.window->geometry();
                const QMargins decoration(content.left() - frame.left(),
                    content.top() - frame.top(), frame.right() - content.right(),
                    frame.bottom() - content.bottom());
                // Checked once the window's resizes have settled, when it sets its minimum.
                const auto smallestFits = [&] {
                    static_cast<void>(
                        QTest::qWaitFor([&] { return !t.window->inLiveResize(); }, waitMs));
                    return t.available().size().expandedTo(
                               t.window->minimumSize().grownBy(decoration))
                        == t.available().size();
                };
                EXPECT_TRUE(smallestFits()) << t.seen();

                t.window->showMaximized();
                ASSERT_TRUE(t.waitFillsTheFreeArea()) << t.seen();
                EXPECT_TRUE(smallestFits()) << t.seen();
                ASSERT_TRUE(QTest::qWaitFor([&] { return t.saved().mainWindowMaximized; }, waitMs));

                t.relaunch();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(t.window, waitMs));
                EXPECT_TRUE(t.waitFillsTheFreeArea()) << t.seen();
                EXPECT_TRUE(smallestFits()) << t.seen();

                t.window->showNormal();
                ASSERT_TRUE(t.waitMaximized(false)) << t.seen();
                EXPECT_TRUE(t.waitFrameInside()) << t.seen();
                EXPECT_TRUE(smallestFits()) << t.seen();
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return !t.saved().mainWindowMaximized; }, waitMs));

                t.relaunch();
                ASSERT_TRUE(t.waitDecorated()) << t.seen();
                EXPECT_FALSE(t.window->isMaximized());
                EXPECT_TRUE(t.waitFrameInside()) << t.seen();
            }},
        // Sizes saved on a larger screen, or the minimum there, open within the free area.
        {"OnASmallScreenASavedSizeOpensWithinTheFreeArea",
            [](MainWindowOnDisplay& t) {
                for (const StoredWindowSize saved : {StoredWindowSize{1100, 560},
                         StoredWindowSize{1280, 772}, StoredWindowSize{600, 300}}) {
                    SCOPED_TRACE(std::to_string(saved.width) + "x" + std::to_string(saved.height));
                    t.delegate.reset();
                    t.window = nullptr;
                    if (t.rig.hasState())
                        t.rig.state().setConfig(configWith(saved, false));
                    t.launch(configWith(saved, false));
                    ASSERT_TRUE(t.waitDecorated()) << t.seen();
                    EXPECT_TRUE(t.waitFrameInside()) << t.seen();
                }
            }},
    };
    return cases;
}

[[maybe_unused]] const bool childCasesRegistered
    = registerChildCases<MainWindowOnDisplay>(childVariable, "MainWindowOnDisplay", &childCases);

// ---- The parent: the server, the window manager and one child per case ----

class MainWindowX11Test : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        display = std::make_unique<WindowManagerDisplay>(QSize(screenWidth, screenHeight));
    }
    static void TearDownTestSuite() { display.reset(); }

    static inline std::unique_ptr<WindowManagerDisplay> display;
};

TEST_P(MainWindowX11Test, PassesInAProcessOnAServerWithAWindowManager)
{
    ASSERT_TRUE(display->isReady()) << "Xvfb and openbox did not start";
    const WindowManagerDisplay::ChildRun run
        = display->runChild(childVariable, QStringLiteral("MainWindowOnDisplay.") + GetParam());
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, MainWindowX11Test,
    ::testing::Values(
        "ARestoredFrameFitsTheScreensFreeArea", "AWindowClosedMaximizedReopensMaximized"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The same on a screen smaller than the window's minimum size, with a panel at its bottom.
class SmallScreenMainWindowX11Test : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        display = std::make_unique<WindowManagerDisplay>(smallScreen);
        panelAdded = display->addBottomPanel(panelHeight);
    }
    static void TearDownTestSuite() { display.reset(); }

    static inline std::unique_ptr<WindowManagerDisplay> display;
    static inline bool panelAdded = false;
};

TEST_P(SmallScreenMainWindowX11Test, PassesInAProcessOnAServerWithAWindowManagerAndAPanel)
{
    ASSERT_TRUE(display->isReady()) << "Xvfb and openbox did not start";
    ASSERT_TRUE(panelAdded) << "the panel reserved no room";
    const WindowManagerDisplay::ChildRun run
        = display->runChild(childVariable, QStringLiteral("MainWindowOnDisplay.") + GetParam());
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, SmallScreenMainWindowX11Test,
    ::testing::Values("OnASmallScreenTheWholeFrameStaysInTheFreeArea",
        "OnASmallScreenASavedSizeOpensWithinTheFreeArea"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
