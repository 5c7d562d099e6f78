// test-labels: x11
#include "platform/x11/X11GlobalMouseMonitor.h"

#include "support/ExternalTool.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// Presses of the user's mouse anywhere on the display, from another client (xdotool).
class GlobalMouseOnX11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(test::findTool("xdotool")) << "xdotool is installed by scripts/setup";
    }

    static void click(int button)
    {
        const test::ToolRun run = test::runTool(
            "xdotool", {"mousemove", "1700", "900", "click", QString::number(button)});
        ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    }
};

TEST_F(GlobalMouseOnX11, LeftAndRightPressesAreHeardTheMiddleAndTheWheelAreNot)
{
    X11GlobalMouseMonitor monitor;
    int presses = 0;
    const std::optional<GlobalMouseMonitor::Handle> handle
        = monitor.addPressHandler([&] { ++presses; });
    ASSERT_TRUE(handle) << "the test display offers XInput 2";

    click(2);
    click(4);
    click(5);
    click(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return presses >= 1; }, 5000));
    // The presses before the left one were read before it.
    EXPECT_EQ(presses, 1);
    click(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return presses >= 2; }, 5000));
    EXPECT_EQ(presses, 2);
}

TEST_F(GlobalMouseOnX11, EveryHandlerHearsAPressAndARemovedOneNoMore)
{
    X11GlobalMouseMonitor monitor;
    int first = 0;
    int second = 0;
    const auto firstHandle = monitor.addPressHandler([&] { ++first; });
    const auto secondHandle = monitor.addPressHandler([&] { ++second; });
    ASSERT_TRUE(firstHandle && secondHandle);

    click(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first == 1 && second == 1; }, 5000));

    monitor.removePressHandler(*firstHandle);
    click(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second == 2; }, 5000));
    EXPECT_EQ(first, 1);

    // A handler that removes itself while the presses are handed out.
    std::optional<GlobalMouseMonitor::Handle> self;
    int once = 0;
    self = monitor.addPressHandler([&] {
        ++once;
        monitor.removePressHandler(*self);
    });
    monitor.removePressHandler(*secondHandle);
    click(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return once == 1; }, 5000));
    // With the last handler gone the connection closed: a new handler opens another.
    int again = 0;
    ASSERT_TRUE(monitor.addPressHandler([&] { ++again; }));
    click(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return again == 1; }, 5000));
    EXPECT_EQ(once, 1);
}

} // namespace
