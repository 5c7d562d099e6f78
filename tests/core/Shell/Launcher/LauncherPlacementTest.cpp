#include "Shell/Launcher/LauncherPlacement.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vocapel;

namespace {

const QSizeF panel(432, 280);
// Two screens side by side, y up; the second one is the target.
const QRectF left(0, 0, 1000, 800);
const QRectF right(1000, 100, 800, 600);
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(LauncherPlacementTest, OpensCentredOnTheTargetScreenUnlessARememberedPlaceLiesOnAScreen)
{
    struct Case {
        const char* name;
        bool remember;
        std::optional<QPointF> remembered;
        std::optional<QRectF> target;
        QList<QRectF> screens;
        QPointF expected;
    };
    const QPointF centreOfRight(1400 - 216, 400 - 140);
    const Case cases[] = {
        {"centre mode", false, QPointF(10, 10), right, {left, right}, centreOfRight},
        {"centre, unrounded", false, {}, QRectF(0, 0, 1001, 801), {left}, {284.5, 260.5}},
        {"remembered place", true, QPointF(10, 10), right, {left, right}, {10, 10}},
        {"remembered on another screen than the target", true, QPointF(1100, 200), left,
            {left, right}, {1100, 200}},
        {"nothing remembered", true, {}, right, {left, right}, centreOfRight},
        {"a 90-point strip on screen", true, QPointF(1800 - 90, 300), right, {left, right},
            centreOfRight},
        {"exactly 100 points on screen", true, QPointF(1800 - 100, 300), right, {left, right},
            {1700, 300}},
        {"a 20-point strip in height", true, QPointF(1200, 700 - 20), right, {left, right},
            centreOfRight},
        {"not finite", true, QPointF(notANumber, 10), right, {left, right}, centreOfRight},
        {"no target: the first screen", false, {}, std::nullopt, {left, right}, {284, 260}},
        {"no screen at all", true, QPointF(10, 10), std::nullopt, {}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            LauncherPlacement::showOrigin(c.remember, c.remembered, panel, c.target, c.screens),
            c.expected);
    }
}
