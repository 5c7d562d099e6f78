// test-labels: x11
#include "Shell/AppDelegate.h"
#include "State/AppState.h"
#include "Views/Kit/Panels/ZoomRoot.h"
#include "Views/MainWindow/MainWindow.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"
#include "support/X11TestClient.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>

#include <X11/Xlib.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// Only an upper bound: a loaded two-core machine can take seconds to map a window.
constexpr int waitMs = 30000;

AppConfig windowConfig(std::optional<StoredWindowSize> saved, bool showOnStart)
{
    return AppStateRig::configWith([&](AppConfig& config) {
        config.mainWindowSize = saved;
        config.showMainWindowOnStart = showOnStart;
    });
}

MainWindow* pageRoot(AppWindow& window)
{
    return window.content() ? window.content()->findChild<MainWindow*>() : nullptr;
}

TEST(WindowsMainWindow, OpensHiddenAtTheRestoredSizeCentred)
{
    struct Case {
        const char* name;
        std::optional<StoredWindowSize> saved;
        QSize expected;
    };
    // The rig's main screen is 1440 × 900 (less 28 for the title bar).
    const Case cases[] = {
        {"nothing saved", std::nullopt, QSize(1100, 560)},
        {"0 × 0", StoredWindowSize{0, 0}, QSize(1100, 560)},
        {"smaller than the minimum", StoredWindowSize{900, 500}, QSize(1100, 560)},
        {"larger than the screen", StoredWindowSize{1600, 1000}, QSize(1440, 872)},
        {"fits", StoredWindowSize{1200, 700}, QSize(1200, 700)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppStateRig rig;
        AppDelegate delegate;
        AppWindow* window = delegate.createMainWindow(rig.makeQuiet(windowConfig(c.saved, false)));
        ASSERT_EQ(window, delegate.mainWindow());
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("ボカペル"));
        EXPECT_EQ(window->size(), c.expected);
        EXPECT_EQ(window->minimumSize(), QSize(1100, 560));
        // Centred on the 1920 × 1080 test display with room for the title bar above it.
        EXPECT_EQ(
            window->geometry().adjusted(0, -28, 0, 0).center(), QRect(0, 0, 1920, 1080).center());
        // Without showing at start, the pages are not built until the window shows.
        EXPECT_EQ(window->content(), nullptr);
    }
}

TEST(WindowsMainWindow, ContentIsAttachedAtCreationOnlyWhenShownAtStart)
{
    AppStateRig rig;
    AppDelegate delegate;
    AppWindow* window = delegate.createMainWindow(rig.makeQuiet(windowConfig(std::nullopt, true)));
    ASSERT_NE(window->content(), nullptr);
    EXPECT_NE(qobject_cast<ZoomRoot*>(window->content()), nullptr);
    EXPECT_NE(pageRoot(*window), nullptr);
    EXPECT_EQ(window->size(), QSize(1100, 560));
}

TEST(WindowsMainWindow, CloseHidesAndShowRebuildsThePageAtTheSameFrame)
{
    AppStateRig rig;
    AppDelegate delegate;
    AppWindow* window = delegate.createMainWindow(rig.makeQuiet(windowConfig(std::nullopt, false)));
    delegate.showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, waitMs));
    // Showing is no resize: nothing is saved.
    EXPECT_EQ(rig.state().config().mainWindowSize, std::nullopt);
    window->setGeometry(QRect(100, 120, 1200, 640));
    const QRect frame = window->geometry();
    QPointer<MainWindow> first = pageRoot(*window);
    ASSERT_FALSE(first.isNull());

    // Showing again keeps the content.
    delegate.showMainWindow();
    EXPECT_EQ(pageRoot(*window), first.data());

    EXPECT_FALSE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(first.isNull()) << "the pages are released while the window is hidden";
    EXPECT_EQ(window->content(), nullptr);
    EXPECT_EQ(window->geometry(), frame);

    delegate.showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, waitMs));
    EXPECT_EQ(window->geometry(), frame);
    EXPECT_NE(pageRoot(*window), nullptr);
}

TEST(WindowsMainWindow, WithoutATrayTheFirstCloseSaysOnceHowToReopenAndQuit)
{
    for (const bool tray : {false, true}) {
        SCOPED_TRACE(tray ? "tray" : "no tray");
        AppStateRig rig;
        AppDelegate delegate;
        delegate.isTrayAvailable = [tray] { return tray; };
        AppWindow* window
            = delegate.createMainWindow(rig.makeQuiet(windowConfig(std::nullopt, false)));
        const auto notices = [&] {
            return std::count_if(rig.alerts->requests.cbegin(), rig.alerts->requests.cend(),
                [](const AlertRequest& request) {
                    return request.informativeText == AppDelegate::closedWithoutTrayNotice();
                });
        };
        for (const int expected : {1, 1}) {
            delegate.showMainWindow();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window, waitMs));
            EXPECT_FALSE(window->close());
            EXPECT_FALSE(window->isVisible());
            EXPECT_EQ(notices(), tray ? 0 : expected) << "shown once, not at the next close";
        }
    }
    const QString notice = AppDelegate::closedWithoutTrayNotice();
    for (const char* part :
        {"ホットキー", "もう一度起動", "ボカペルを終了", "Ctrl+Q", "ウインドウを閉じても"})
        EXPECT_TRUE(notice.contains(QString::fromUtf8(part))) << part;
    // One spelling of "window" across the program's texts.
    EXPECT_FALSE(notice.contains(QStringLiteral("ウィンドウ")));
}

TEST(WindowsMainWindow, TheProgramKeepsRunningWithEveryWindowHidden)
{
    QApplication::setQuitOnLastWindowClosed(
        AppDelegate::applicationShouldTerminateAfterLastWindowClosed());
    AppStateRig rig;
    AppDelegate delegate;
    AppWindow* window = delegate.createMainWindow(rig.makeQuiet(windowConfig(std::nullopt, true)));
    delegate.createFloatingPanel(rig.state());
    delegate.observePhase(rig.state());
    delegate.showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, waitMs));

    // Close the only shown window from inside the event loop; only our own exit ends it.
    QTimer::singleShot(0, window, [window] { window->close(); });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (window->isVisible())
            return;
        poll.stop();
        QTimer::singleShot(50, [] { QCoreApplication::exit(7); });
    });
    poll.start(10);
    EXPECT_EQ(QApplication::exec(), 7);
    EXPECT_FALSE(window->isVisible());
}

TEST(WindowsMainWindow, SizeIsSavedAtOnceByCodeAndOnceAfterTheUserResizes)
{
    AppStateRig rig;
    AppDelegate delegate;
    AppState& state = rig.makeQuiet(windowConfig(std::nullopt, true));
    AppWindow* window = delegate.createMainWindow(state);
    delegate.showMainWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, waitMs));
    const auto savedSize = [&] {
        const std::optional<StoredWindowSize> size = state.config().mainWindowSize;
        return size ? QSize(int(size->width), int(size->height)) : QSize();
    };

    window->resize(1300, 700);
    EXPECT_EQ(savedSize(), QSize(1300, 700));
    EXPECT_EQ(rig.store->loadConfig().mainWindowSize, state.config().mainWindowSize);

    // Another client resizes the window, as a window manager does while the user drags.
    // The drag cannot end by itself while the test looks at it, however slow the machine.
    window->setLiveResizeSettleInterval(std::numeric_limits<int>::max());
    QSignalSpy changes(&state, &AppState::configChanged);
    X11TestClient other;
    auto* display = static_cast<Display*>(other.display());
    for (const QSize size : {QSize(1320, 710), QSize(1350, 730), QSize(1400, 760)})
        XResizeWindow(display, window->winId(), size.width(), size.height());
    XSync(display, False);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == QSize(1400, 760); }, waitMs));
    EXPECT_EQ(savedSize(), QSize(1300, 700)) << "nothing is saved while the drag goes on";
    EXPECT_TRUE(window->inLiveResize());
    window->setLiveResizeSettleInterval(AppWindow::liveResizeSettleMs);
    ASSERT_TRUE(QTest::qWaitFor([&] { return savedSize() == QSize(1400, 760); }, waitMs));
    EXPECT_EQ(changes.count(), 1);
}

} // namespace
