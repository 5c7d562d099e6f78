// test-labels: phone
#include "Phone/Bridge/SessionPolicy.h"
#include "Phone/Bridge/MicLevelStats.h"
#include "Phone/Bridge/WaveformHistory.h"

#include "support/BridgeStates.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vocapel;
using namespace vocapel::test;
using namespace Qt::StringLiterals;

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

QList<double> ascending(int from, int to)
{
    QList<double> values;
    for (int v = from; v <= to; ++v)
        values.append(v);
    return values;
}

WaveformHistory historyOf(const QList<double>& levels)
{
    WaveformHistory history;
    for (double level : levels)
        history.append(level);
    return history;
}

} // namespace

TEST(SessionLength, RawValuesAreMinutes)
{
    EXPECT_EQ(SessionLength::allCases(),
        (QList<SessionLength>{SessionLength::min5, SessionLength::min15, SessionLength::min60}));
    EXPECT_EQ(SessionLength(SessionLength::min60).seconds(), 3600);
    for (qint64 raw : {5, 15, 60})
        EXPECT_EQ(SessionLength::fromRawValue(raw)->rawValue(), raw);
    for (qint64 raw : {0, 10, 30, -5, 300})
        EXPECT_FALSE(SessionLength::fromRawValue(raw)) << raw;
    EXPECT_EQ(SessionPolicy::endsAt(1000, SessionLength::min15), 1900);
}

TEST(SessionPolicy, AliveWhileOpenFreshAndBeforeItsEnd)
{
    struct Case {
        const char* name;
        bool active;
        double updatedAt;
        std::optional<double> endsAt;
        bool alive;
    };
    const Case cases[] = {
        {"fresh, no end", true, 1000, std::nullopt, true},
        {"heartbeat just inside", true, 995.01, std::nullopt, true},
        {"heartbeat exactly the timeout old", true, 995, std::nullopt, false},
        {"closed", false, 1000, std::nullopt, false},
        {"end ahead", true, 1000, 1000.5, true},
        {"end equal to now", true, 1000, 1000, false},
        {"end passed", true, 1000, 900, false},
        {"heartbeat not a number", true, notANumber, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyboardBridgeState state = bareBridgeState(c.updatedAt);
        state.sessionActive = c.active;
        state.sessionEndsAt = c.endsAt;
        EXPECT_EQ(SessionPolicy::isAlive(state, 1000, 5), c.alive);
    }
}

TEST(SessionPolicy, ClockTexts)
{
    struct Case {
        double seconds;
        const char16_t* text;
    };
    const Case cases[] = {{0.7, u"0:00"}, {5, u"0:05"}, {59.99, u"0:59"}, {60, u"1:00"},
        {899.5, u"14:59"}, {3725, u"62:05"}, {0, u"0:00"}, {-3, u"0:00"}, {notANumber, u"0:00"},
        {std::numeric_limits<double>::infinity(), u"0:00"}, {9223372036854775808.0, u"0:00"},
        {9223372036854774784.0, u"153722867280912913:04"}};
    for (const Case& c : cases)
        EXPECT_EQ(SessionPolicy::durationText(c.seconds), QString::fromUtf16(c.text)) << c.seconds;

    EXPECT_EQ(SessionPolicy::remainingText(std::nullopt, 100), u"--:--"_s);
    EXPECT_EQ(SessionPolicy::remainingText(165.5, 100), u"1:05"_s);
    EXPECT_EQ(SessionPolicy::remainingText(90, 100), u"0:00"_s);
}

TEST(MicLevelStats, NamesPortTypesExactly)
{
    const std::pair<const char*, const char*> cases[] = {{"MicrophoneBuiltIn", "builtin"},
        {"BluetoothHFP", "bluetooth"}, {"BluetoothLE", "bluetoothLE"}, {"MicrophoneWired", "wired"},
        {"USBAudio", "usb"}, {"bluetoothHFP", "other"}, {"BluetoothHFP ", "other"}, {"", "other"},
        {"CarAudio", "other"}};
    for (const auto& [port, kind] : cases)
        EXPECT_EQ(MicLevelStats::kind(QString::fromUtf8(port)), QString::fromUtf8(kind)) << port;
}

TEST(MicLevelStats, SummarisesTheLevelsAdded)
{
    MicLevelStats stats;
    EXPECT_EQ(stats.mean(), 0);
    EXPECT_EQ(stats.quietRatio(0.5), 0);

    for (double level : {0.5, 0.25, 0.75})
        stats.add(level);
    EXPECT_EQ(stats.count(), 3);
    EXPECT_EQ(stats.min(), 0.25);
    EXPECT_EQ(stats.sum(), 1.5);
    EXPECT_EQ(stats.mean(), 0.5);
    EXPECT_DOUBLE_EQ(stats.quietRatio(0.5), 1.0 / 3);

    // The first level is the minimum even when it is larger than the default 0.
    MicLevelStats loud;
    loud.add(0.8);
    loud.add(notANumber);
    EXPECT_EQ(loud.min(), 0.8);
    EXPECT_EQ(loud.count(), 2);
}

TEST(WaveformHistory, KeepsTheNewest48OldestFirst)
{
    WaveformHistory history;
    EXPECT_EQ(history.values(), QList<double>(48, 0));
    EXPECT_FALSE(history.isSilent(1, 1));

    EXPECT_EQ(historyOf({1, 2}).values(), (QList<double>(46, 0) + QList<double>{1, 2}));

    history = historyOf(ascending(1, 50));
    EXPECT_EQ(history.values(), ascending(3, 50));
    EXPECT_TRUE(history.isSilent(48, 51));
    // The count stops at the capacity, so more levels than the ring holds are never silent.
    EXPECT_FALSE(history.isSilent(49, 51));

    history.reset();
    EXPECT_EQ(history, WaveformHistory());
    EXPECT_NE(historyOf({0}), WaveformHistory());
}

TEST(WaveformHistory, SilenceLooksAtTheNewestLevels)
{
    struct Case {
        QList<double> levels;
        int last;
        double below;
        bool silent;
    };
    const Case cases[] = {
        {{0.5, 0.05, 0.02, 0.01}, 3, 0.1, true},
        {{0.05, 0.02, 0.5}, 3, 0.1, false},
        {{0.05, 0.02, 0.1}, 3, 0.1, false},
        {{0.05, 0.02}, 3, 0.1, false},
        {{0.05, 0.02}, 0, 0.1, false},
        {{0.05, 0.02}, -1, 0.1, false},
        {{0.05, notANumber}, 1, 0.1, false},
        {ascending(1, 47) + QList<double>(3, 0), 3, 0.1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels.size());
        EXPECT_EQ(historyOf(c.levels).isSilent(c.last, c.below), c.silent) << c.last;
    }
}
