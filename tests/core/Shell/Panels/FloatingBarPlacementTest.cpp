#include "Shell/Panels/FloatingBarPlacement.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vocapel;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

const QRectF mainScreen(0, 25, 1440, 875);
// Default origin on the main screen: midX − 200, minY + 50.
const QPointF defaultOnMain(520, 75);

struct ShowCase {
    const char* name;
    BarPositionMode mode;
    std::optional<QPointF> saved;
    QList<QRectF> screens;
    std::optional<QRectF> main;
    QPointF expected;
};

class OriginToShow : public ::testing::TestWithParam<ShowCase> { };

TEST_P(OriginToShow, KeepsASavedOriginOnlyWhileItLiesOnAScreen)
{
    const ShowCase& c = GetParam();
    EXPECT_EQ(FloatingBarPlacement::originToShow(c.mode, c.saved, c.screens, c.main),
        std::optional<QPointF>(c.expected));
}

// A bar at x overlaps the main screen's right edge (1440) by 1440 − x.
INSTANTIATE_TEST_SUITE_P(FloatingBarPlacement, OriginToShow,
    ::testing::Values(ShowCase{"savedOnScreen", BarPositionMode::remember, QPointF(100, 300),
                          {mainScreen}, mainScreen, QPointF(100, 300)},
        ShowCase{"bottomCenterIgnoresSaved", BarPositionMode::bottomCenter, QPointF(100, 300),
            {mainScreen}, mainScreen, defaultOnMain},
        ShowCase{"nothingSaved", BarPositionMode::remember, std::nullopt, {mainScreen}, mainScreen,
            defaultOnMain},
        ShowCase{"overlap99Wide", BarPositionMode::remember, QPointF(1341, 300), {mainScreen},
            mainScreen, defaultOnMain},
        ShowCase{"overlapExactly100By26", BarPositionMode::remember, QPointF(1340, 874),
            {mainScreen}, mainScreen, QPointF(1340, 874)},
        ShowCase{"overlap25High", BarPositionMode::remember, QPointF(1340, 875), {mainScreen},
            mainScreen, defaultOnMain},
        ShowCase{"savedNaN", BarPositionMode::remember, QPointF(nan, 300), {mainScreen}, mainScreen,
            defaultOnMain},
        ShowCase{"noScreensAtAll", BarPositionMode::remember, QPointF(100, 300), {}, std::nullopt,
            QPointF(0, 50)},
        ShowCase{"firstScreenWithoutMain", BarPositionMode::remember, std::nullopt,
            {QRectF(1440, 0, 1000, 600)}, std::nullopt, QPointF(1740, 50)},
        ShowCase{"onSecondScreen", BarPositionMode::remember, QPointF(2000, 300),
            {mainScreen, QRectF(1440, 0, 1920, 1080)}, mainScreen, QPointF(2000, 300)}),
    [](const auto& info) { return std::string(info.param.name); });

struct SaveCase {
    const char* name;
    QPointF current;
    std::optional<QPointF> saved;
    bool expected;
};

class ShouldSave : public ::testing::TestWithParam<SaveCase> { };

TEST_P(ShouldSave, SavesOnlyAFiniteMoveOfHalfAPointOrMore)
{
    const SaveCase& c = GetParam();
    EXPECT_EQ(FloatingBarPlacement::shouldSave(c.current, c.saved), c.expected);
}

INSTANTIATE_TEST_SUITE_P(FloatingBarPlacement, ShouldSave,
    ::testing::Values(SaveCase{"moved04Both", QPointF(100.4, 200.4), QPointF(100, 200), false},
        SaveCase{"moved05InX", QPointF(100.5, 200), QPointF(100, 200), true},
        SaveCase{"moved05InY", QPointF(100, 199.5), QPointF(100, 200), true},
        SaveCase{"nothingSaved", QPointF(100, 200), std::nullopt, true},
        SaveCase{"savedInfinite", QPointF(100, 200), QPointF(inf, 200), true},
        SaveCase{"currentInfinite", QPointF(inf, 200), QPointF(100, 200), false},
        SaveCase{"currentNaNNothingSaved", QPointF(100, nan), std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
