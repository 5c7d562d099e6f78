#include "Shell/Panels/FloatingBarGeometry.h"

#include <QList>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vocapel;
using namespace vocapel::FloatingBarGeometry;

namespace {

const QSizeF bar(96, 28);

// ---- Status dot ----

struct PulseCase {
    double elapsed;
    double opacity;
};

void PrintTo(const PulseCase& c, std::ostream* out)
{
    *out << "elapsed " << c.elapsed;
}

class StatusDotPulse : public ::testing::TestWithParam<PulseCase> { };

// The pulse is locked to the recording's start: down to 0.35 over the first half of
// every second, back up over the second half.
TEST_P(StatusDotPulse, FollowsTheSecondsSinceTheStart)
{
    const PulseCase& c = GetParam();
    const double startedAt = 789'000'000.25;
    EXPECT_NEAR(statusDotOpacity(startedAt + c.elapsed, startedAt), c.opacity, 1e-6)
        << "elapsed " << c.elapsed;
}

INSTANTIATE_TEST_SUITE_P(Table, StatusDotPulse,
    ::testing::Values(PulseCase{0.0, 1.0}, PulseCase{0.25, 1.0 - 1.3 * 0.25},
        PulseCase{0.4999, 1.0 - 1.3 * 0.4999}, PulseCase{0.5, 0.35}, PulseCase{0.75, 0.675},
        PulseCase{0.9999, 0.35 + 1.3 * 0.4999}, PulseCase{1.0, 1.0}, PulseCase{7.25, 0.675},
        PulseCase{12.75, 0.675},
        // A start later than now (a clock that stepped back): fully opaque.
        PulseCase{-0.25, 1.0}, PulseCase{-3.0, 1.0}));

TEST(StatusDotPulse, UnknownTimeIsOpaque)
{
    EXPECT_EQ(statusDotOpacity(std::numeric_limits<double>::quiet_NaN(), 10.0), 1.0);
}

// ---- Waveform ----

TEST(WaveformShape, PhasePicksTheDrawing)
{
    EXPECT_EQ(waveformKind(AppPhase::recording(RecordingMode::dictate(), 1)), WaveformKind::levels);
    EXPECT_EQ(
        waveformKind(AppPhase::processing(RecordingMode::dictate(), 3)), WaveformKind::ripple);
    EXPECT_EQ(waveformKind(AppPhase::done(5)), WaveformKind::done);
    EXPECT_EQ(waveformKind(AppPhase::error(5)), WaveformKind::dotted);
    EXPECT_EQ(waveformKind(AppPhase::canceled(5)), WaveformKind::dotted);
    EXPECT_EQ(waveformKind(AppPhase::idle()), WaveformKind::dotted);
}

struct CountCase {
    double width;
    int bars;
};

void PrintTo(const CountCase& c, std::ostream* out)
{
    *out << "width " << c.width;
}

class LevelBarCount : public ::testing::TestWithParam<CountCase> { };

TEST_P(LevelBarCount, FitsFourPointsPerBar)
{
    EXPECT_EQ(levelBarCount(GetParam().width), GetParam().bars) << GetParam().width;
}

INSTANTIATE_TEST_SUITE_P(Table, LevelBarCount,
    ::testing::Values(CountCase{96, 24}, CountCase{95, 24}, CountCase{94, 23}, CountCase{3, 1},
        CountCase{2, 1}, CountCase{0, 1}, CountCase{7, 2}));

struct LevelsCase {
    const char* name;
    QList<float> levels;
    QList<WaveformBar> bars;
};

void PrintTo(const LevelsCase& c, std::ostream* out)
{
    *out << c.name;
}

class LevelBars : public ::testing::TestWithParam<LevelsCase> { };

TEST_P(LevelBars, NewestAtTheRightClampedToTheFrame)
{
    EXPECT_EQ(levelBars(bar, GetParam().levels), GetParam().bars) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Table, LevelBars,
    ::testing::Values(LevelsCase{"empty meter draws nothing", {}, {}},
        // Fewer levels than bars: only those, right-aligned at the newest place.
        LevelsCase{"few levels", {0.5f, 0.25f}, {{94.5, 6.0}, {90.5, 12.0}}},
        // Above 1: the full h - 4; negative: the 3-point minimum; tiny: the minimum too.
        LevelsCase{"clamped", {2.0f, -0.5f, 0.05f, 1.0f},
            {{94.5, 24.0}, {90.5, 3.0}, {86.5, 3.0}, {82.5, 24.0}}},
        LevelsCase{"not a number", {std::numeric_limits<float>::quiet_NaN()}, {{94.5, 3.0}}}));

TEST(LevelBars, FullMeterShowsTheNewestTwentyFour)
{
    QList<float> levels;
    for (int i = 0; i < 48; ++i)
        levels.append(float(i) / 100.0f);
    const QList<WaveformBar> bars = levelBars(bar, levels);
    ASSERT_EQ(bars.size(), 24);
    EXPECT_DOUBLE_EQ(bars.first().x, 94.5);
    EXPECT_NEAR(bars.first().length, 24.0 * 0.47, 1e-5);
    EXPECT_DOUBLE_EQ(bars.last().x, 94.5 - 4 * 23);
    EXPECT_NEAR(bars.last().length, 24.0 * 0.24, 1e-5);
}

TEST(WaveformBars, DoneBarsHaveFixedLengthsEvenlySpread)
{
    const QList<WaveformBar> bars = doneBars(bar);
    const QList<double> lengths{6, 10, 15, 21, 17, 12, 8, 5};
    ASSERT_EQ(bars.size(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(bars[i].x, 1.5 + 93.0 * i / 7.0, 1e-9) << i;
        EXPECT_EQ(bars[i].length, lengths[i]) << i;
    }
    EXPECT_DOUBLE_EQ(bars.last().x, 94.5);
}

struct RippleCase {
    double now;
    int bar;
    double length;
};

void PrintTo(const RippleCase& c, std::ostream* out)
{
    *out << "t " << c.now << " bar " << c.bar;
}

class RippleBars : public ::testing::TestWithParam<RippleCase> { };

TEST_P(RippleBars, RippleBetweenFourAndHeightMinusFour)
{
    const RippleCase& c = GetParam();
    const QList<WaveformBar> bars = rippleBars(bar, c.now);
    ASSERT_EQ(bars.size(), 8);
    EXPECT_NEAR(bars[c.bar].length, c.length, 1e-9) << "t " << c.now << " bar " << c.bar;
    EXPECT_NEAR(bars[c.bar].x, 1.5 + 93.0 * c.bar / 7.0, 1e-9);
}

// L = (h - 8)(0.5 sin(4t + 0.75 i) + 0.5) + 4 with h = 28.
INSTANTIATE_TEST_SUITE_P(Table, RippleBars,
    ::testing::Values(RippleCase{0.0, 0, 14.0}, RippleCase{M_PI / 8, 0, 24.0},
        RippleCase{3 * M_PI / 8, 0, 4.0}, RippleCase{0.0, 2, 10.0 * std::sin(1.5) + 14.0},
        RippleCase{789'000'000.5, 7, 10.0 * std::sin(4 * 789'000'000.5 + 5.25) + 14.0}));

TEST(WaveformBars, SegmentsAreCentredOnTheMiddle)
{
    EXPECT_EQ((WaveformBar{94.5, 24.0}).segment(bar), QLineF(94.5, 2.0, 94.5, 26.0));
    EXPECT_EQ((WaveformBar{10.0, 3.0}).segment(bar), QLineF(10.0, 12.5, 10.0, 15.5));
    EXPECT_EQ(dottedLine(bar), QLineF(2.0, 14.0, 94.0, 14.0));
}

} // namespace
