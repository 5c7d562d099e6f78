#include "State/StateTicker.h"

#include "Dictation/DictationSession.h"
#include "Hotkeys/HotkeyDisplayText.h"
#include "Shell/Shell.h"
#include "Shell/Updates/Updates.h"
#include "support/AppStateRig.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace vocapel {
namespace {

using test::AppStateRig;
using namespace std::chrono_literals;

constexpr int waitMs = 5000;

// A state over fakes with the ticker the desktop program runs, at its period.
class StateTickerTest : public ::testing::Test {
protected:
    void make(const AppConfig& config = AppConfig::defaults())
    {
        state = &rig.makeQuiet(config);
        ticker = std::make_unique<StateTicker>(*state, 50ms);
    }
    void TearDown() override
    {
        ticker.reset();
        if (state)
            state->dictation().cancel(true);
        EXPECT_TRUE(rig.waitForJobs());
    }
    bool waitUntilResting()
    {
        return QTest::qWaitFor([&] { return !ticker->isTicking(); }, waitMs);
    }
    static QString restingText(const QString& hotkey)
    {
        return QStringLiteral("[") + HotkeyDisplayText::of(hotkey) + QStringLiteral("] で録音");
    }

    AppStateRig rig;
    AppState* state = nullptr;
    std::unique_ptr<StateTicker> ticker;
};

TEST_F(StateTickerTest, AtRestItTicksOnceForAChangeAndThenStops)
{
    make();
    ASSERT_TRUE(waitUntilResting());
    EXPECT_EQ(state->dictation().statusText(), restingText(state->config().hotkey));

    // A new hotkey changes what the resting status shows: one tick, then quiet again.
    AppConfig config = state->config();
    config.hotkey = QStringLiteral("cmd+k");
    state->setConfig(config);
    EXPECT_TRUE(ticker->isTicking());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state->dictation().statusText() == restingText(QStringLiteral("cmd+k")); },
        waitMs));
    EXPECT_TRUE(waitUntilResting());
}

// What ages with time on the pages (the tier assessment) is refreshed when the user looks.
TEST_F(StateTickerTest, OpeningAPageTicksOnce)
{
    make();
    ASSERT_TRUE(waitUntilResting());
    state->shell().selectPage(MainPage::history);
    EXPECT_TRUE(ticker->isTicking());
    EXPECT_TRUE(waitUntilResting());
}

TEST_F(StateTickerTest, ARecordingKeepsItTickingUntilItsResultIsNoLongerShown)
{
    make();
    ASSERT_TRUE(waitUntilResting());
    ASSERT_TRUE(rig.startRecording());
    EXPECT_TRUE(ticker->isTicking());

    // The seconds shown go on while it records.
    rig.clock.advance(3);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state->dictation().statusText() == QStringLiteral("録音中 3s"); }, waitMs));

    // A silent recording ends in an error shown for a while; the ticker runs until it goes.
    rig.recorder->willReturn(AppStateRig::silence(3));
    state->dictation().handleHotkeyPressed(RecordingMode::dictate(), state->now());
    ASSERT_TRUE(state->dictation().phase().is<AppPhase::Error>());
    QCoreApplication::processEvents();
    EXPECT_TRUE(ticker->isTicking());
    rig.clock.advance(10);
    ASSERT_TRUE(waitUntilResting());
    EXPECT_TRUE(state->dictation().phase().is<AppPhase::Idle>());
}

TEST_F(StateTickerTest, TheLongestRecordingStillEndsOnTime)
{
    make(AppStateRig::configWith([](AppConfig& config) { config.maxSeconds = 60; }));
    ASSERT_TRUE(waitUntilResting());
    ASSERT_TRUE(rig.startRecording());
    rig.recorder->willReturn(AppStateRig::tone(2));
    rig.clock.advance(59);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state->dictation().statusText() == QStringLiteral("録音中 59s"); }, waitMs));
    EXPECT_EQ(rig.recorder->stops(), 0);

    rig.clock.advance(1.1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rig.recorder->stops() == 1; }, waitMs));
}

TEST_F(StateTickerTest, AnUpdateCheckTicksUntilItTimesOut)
{
    make();
    ASSERT_TRUE(waitUntilResting());
    state->updates().reduceUpdateCheck(UpdateCheckEvent::userRequested(), state->currentDate());
    ASSERT_TRUE(state->updates().updateCheck().isChecking());
    EXPECT_TRUE(ticker->isTicking());

    rig.clock.advance(3600);
    ASSERT_TRUE(waitUntilResting());
    EXPECT_FALSE(state->updates().updateCheck().isChecking());
}

TEST_F(StateTickerTest, AStoppedTickerStaysStopped)
{
    make();
    ticker->stop();
    ASSERT_TRUE(rig.startRecording());
    EXPECT_FALSE(ticker->isTicking());
}

} // namespace
} // namespace vocapel
