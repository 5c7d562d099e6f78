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

namespace {

const QRectF rightScreen(1440, 0, 1920, 1080);

TEST(FloatingBarPlacementWithin, OnlyABarWhollyOnOneScreenLiesWithin)
{
    const QList<QRectF> screens{mainScreen, rightScreen};
    const struct {
        const char* name;
        QPointF origin;
        bool expected;
    } cases[] = {
        {"inside the main screen", QPointF(300, 200), true},
        {"flush with the main screen's corners", QPointF(0, 25), true},
        {"top right corner of the main screen", QPointF(1040, 848), true},
        {"half a pixel over, from rounding", QPointF(1040.4, 848.4), true},
        {"a pixel over the top", QPointF(300, 849), false},
        {"below the visible frame (a panel's place)", QPointF(300, 10), false},
        {"across the two screens", QPointF(1300, 200), false},
        {"on the right screen", QPointF(2000, 500), true},
        {"far outside", QPointF(-5000, -5000), false},
        {"not finite", QPointF(nan, 200), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatingBarPlacement::liesWithinAScreen(c.origin, screens), c.expected) << c.name;
    EXPECT_FALSE(FloatingBarPlacement::liesWithinAScreen(QPointF(300, 200), {})) << "no screen";
}

TEST(FloatingBarPlacementWithin, KeptWithinMovesTheLeastOntoTheScreenItMostlyLiesOn)
{
    const QList<QRectF> screens{mainScreen, rightScreen};
    const struct {
        const char* name;
        QPointF origin;
        QPointF expected;
    } cases[] = {
        {"already within stays", QPointF(300, 200), QPointF(300, 200)},
        {"over the top edge", QPointF(300, 880), QPointF(300, 848)},
        {"left of the main screen", QPointF(-150, 200), QPointF(0, 200)},
        {"mostly on the right screen", QPointF(1400, 200), QPointF(1440, 200)},
        {"mostly on the main screen", QPointF(1200, 200), QPointF(1040, 200)},
        {"on no screen: onto the main one", QPointF(-5000, -5000), QPointF(0, 25)},
        {"not finite: onto the main one", QPointF(inf, nan), QPointF(0, 25)},
    };
    for (const auto& c : cases) {
        const QPointF kept = FloatingBarPlacement::keptWithinScreens(c.origin, screens);
        EXPECT_EQ(kept, c.expected) << c.name;
        EXPECT_TRUE(FloatingBarPlacement::liesWithinAScreen(kept, screens)) << c.name;
    }
    EXPECT_EQ(FloatingBarPlacement::keptWithinScreens(QPointF(-5000, 0), {}), QPointF(-5000, 0));
}

} // namespace
