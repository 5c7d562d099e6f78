#include "Views/FailurePanel/FailurePanelCountdown.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

const QString closesIn = QStringLiteral(" 秒後にこのウインドウは自動的に閉じます");

class FailurePanelCountdownFixture : public ::testing::Test {
protected:
    double clock = 1000.0;
    FailurePanelCountdown countdown{[this] { return clock; }};
};

TEST_F(FailurePanelCountdownFixture, StartsAtFiveAndIdle)
{
    EXPECT_EQ(countdown.remainingSeconds(), 5);
    EXPECT_FALSE(countdown.isRunning());
    EXPECT_EQ(countdown.message(), QStringLiteral("5") + closesIn);
}

struct TickCase {
    double duration;
    double elapsed;
    int shown;
};

class FailurePanelCountdownTicks : public FailurePanelCountdownFixture,
                                   public ::testing::WithParamInterface<TickCase> { };

TEST_P(FailurePanelCountdownTicks, ShowsTheSecondsLeftRoundedUp)
{
    const TickCase& c = GetParam();
    countdown.start(c.duration);
    clock += c.elapsed;
    countdown.tick();
    EXPECT_EQ(countdown.remainingSeconds(), c.shown);
    EXPECT_EQ(countdown.message(), QString::number(c.shown) + closesIn);
    EXPECT_EQ(countdown.isRunning(), c.shown > 0);
}

INSTANTIATE_TEST_SUITE_P(Seconds, FailurePanelCountdownTicks,
    ::testing::Values(TickCase{5, 0, 5}, TickCase{5, 0.2, 5}, TickCase{5, 0.999, 5},
        TickCase{5, 1.0, 4}, TickCase{5, 1.5, 4}, TickCase{5, 4.01, 1}, TickCase{5, 5.0, 0},
        TickCase{5, 60, 0}, TickCase{15, 0.5, 15}, TickCase{15, 14.5, 1}));

TEST_F(FailurePanelCountdownFixture, ExpiresExactlyOnce)
{
    int expiries = 0;
    countdown.onExpire = [&] { ++expiries; };
    countdown.start(5);
    clock += 4.5;
    countdown.tick();
    EXPECT_EQ(expiries, 0);
    clock += 0.5;
    countdown.tick();
    EXPECT_EQ(expiries, 1);
    EXPECT_EQ(countdown.remaining(), 0.0);
    clock += 3;
    countdown.tick();
    countdown.tick();
    EXPECT_EQ(expiries, 1);
}

TEST_F(FailurePanelCountdownFixture, PublishesOnlyANewWholeSecond)
{
    countdown.start(5);
    QSignalSpy changes(&countdown, &FailurePanelCountdown::remainingSecondsChanged);
    for (double step : {0.1, 0.3, 0.5, 0.7, 1.2, 1.9, 2.0}) {
        clock = 1000.0 + step;
        countdown.tick();
    }
    // 5, 5, 5, 5, 4, 4, 3: two changes.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(countdown.remainingSeconds(), 3);
}

TEST_F(FailurePanelCountdownFixture, RestartFromAnyPointStartsOver)
{
    countdown.start(5);
    clock += 3.5;
    countdown.tick();
    ASSERT_EQ(countdown.remainingSeconds(), 2);
    countdown.start(15);
    EXPECT_EQ(countdown.remainingSeconds(), 15);
    EXPECT_EQ(countdown.deadline(), clock + 15);
    clock += 1;
    countdown.tick();
    EXPECT_EQ(countdown.remainingSeconds(), 14);
}

TEST_F(FailurePanelCountdownFixture, StoppedOrIdleTicksDoNothing)
{
    int expiries = 0;
    countdown.onExpire = [&] { ++expiries; };
    clock += 100;
    countdown.tick();
    countdown.start(5);
    countdown.stop();
    clock += 100;
    countdown.tick();
    EXPECT_EQ(expiries, 0);
    EXPECT_EQ(countdown.remainingSeconds(), 5);
}

TEST(FailurePanelCountdownClock, DefaultsToAMonotonicUptime)
{
    const double first = FailurePanelCountdown::uptime();
    EXPECT_GT(first, 0.0);
    EXPECT_GE(FailurePanelCountdown::uptime(), first);
}

} // namespace
