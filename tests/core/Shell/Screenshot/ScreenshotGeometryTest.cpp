#include "Shell/Screenshot/ScreenshotGeometry.h"
#include "Shell/Screenshot/ScreenshotPopupPlacement.h"
#include "Shell/Screenshot/ScreenshotTargets.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vocapel;

namespace {

TEST(ScreenshotTargets, TheLastDestinationOnCannotBeSwitchedOff)
{
    struct Case {
        bool clipboard;
        bool desktop;
        ScreenshotTarget off;
        ScreenshotTargets::Flags result;
    };
    const Case cases[] = {
        {true, true, ScreenshotTarget::desktop, {true, false}},
        {false, true, ScreenshotTarget::desktop, {false, true}},
        {false, false, ScreenshotTarget::clipboard, {true, false}},
        {true, true, ScreenshotTarget::clipboard, {false, true}},
        {true, false, ScreenshotTarget::clipboard, {true, false}},
        {false, false, ScreenshotTarget::desktop, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.clipboard << c.desktop << int(c.off));
        EXPECT_EQ(ScreenshotTargets::toggled(c.clipboard, c.desktop, c.off), c.result);
    }
}

TEST(ScreenshotGeometry, TwoPointsSpanARectangleWhicheverWayTheDragWent)
{
    const QRectF expected(10, 20, 30, 40);
    EXPECT_EQ(ScreenshotGeometry::rect({10, 20}, {40, 60}), expected);
    EXPECT_EQ(ScreenshotGeometry::rect({40, 60}, {10, 20}), expected);
    EXPECT_EQ(ScreenshotGeometry::rect({40, 20}, {10, 60}), expected);
}

// The pointer's last possible position is the last pixel: there it stands for the screen's
// far edge, so a drag from corner to corner takes the whole screen. Elsewhere the corner is
// the pointer itself, and an ordinary drag is exactly as large as the pointer moved.
TEST(ScreenshotGeometry, APointerOnTheLastColumnOrRowReachesTheScreensEdge)
{
    const QSizeF screen(1920, 1080);
    struct Case {
        const char* name;
        QPointF pointer;
        QPointF corner;
    };
    const Case cases[] = {
        {"top left", {0, 0}, {0, 0}},
        {"bottom right pixel", {1919, 1079}, {1920, 1080}},
        {"last column only", {1919, 500}, {1920, 500}},
        {"last row only", {700, 1079}, {700, 1080}},
        {"one short of the last pixel", {1918, 1078}, {1918, 1078}},
        {"inside the last logical pixel of a scaled screen", {1919.5, 1079.5}, {1920, 1080}},
        {"beyond the edges", {2500, -40}, {1920, 0}},
        {"before the edges", {-3, 2000}, {0, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenshotGeometry::selectionCorner(c.pointer, screen), c.corner);
    }
    EXPECT_EQ(ScreenshotGeometry::rect(ScreenshotGeometry::selectionCorner({0, 0}, screen),
                  ScreenshotGeometry::selectionCorner({1919, 1079}, screen)),
        QRectF(0, 0, 1920, 1080));
    EXPECT_EQ(ScreenshotGeometry::rect(ScreenshotGeometry::selectionCorner({1919, 1079}, screen),
                  ScreenshotGeometry::selectionCorner({100, 200}, screen)),
        QRectF(100, 200, 1820, 880));
}

TEST(ScreenshotGeometry, CaptureRegionsAreClippedFlippedAndRoundedValueByValue)
{
    const QRectF primary(0, 0, 1440, 900);
    struct Case {
        const char* name;
        QRectF selection;
        QRectF screen;
        QRect region;
    };
    const Case cases[] = {
        // Width 50.5 rounds to 51 although the edges 100.4 and 150.9 round to 100 and 151.
        {"rounded", {100.4, 200.5, 50.5, 30.49}, primary, {100, 669, 51, 30}},
        {"clipped", {-20, -10, 60, 50}, primary, {0, 860, 40, 40}},
        {"outside", {2000, 100, 50, 40}, primary, {2000, 760, 50, 40}},
        // A second screen above the primary one: y down turns negative.
        {"above", {100, 950, 200, 40}, {0, 900, 1920, 1080}, {100, -90, 200, 40}},
        {"halves away from zero", {-0.5, 0.5, 2.5, 3.5}, {-100, -100, 300, 300}, {-1, 896, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenshotGeometry::captureRect(c.selection, c.screen, primary), c.region);
    }
}

TEST(ScreenshotPopupPlacement, ThePopupSitsBelowRightOfTheMouseInsideTheScreen)
{
    const QRectF visible(0, 0, 1440, 875);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        QPointF mouse;
        QSizeF size;
        QRectF frame;
        QPointF origin;
    };
    const Case cases[] = {
        {"free", {500, 500}, {96, 40}, visible, {512, 448}},
        {"right and bottom edge", {1430, 20}, {96, 40}, visible, {1344, 0}},
        {"larger than the screen", {700, 400}, {2000, 1000}, visible, {0, 0}},
        {"screen with an offset", {-10, 1000}, {96, 40}, {-1920, 900, 1920, 1080}, {-96, 948}},
        {"not finite", {nan, 500}, {96, 40}, visible, {nan, 448}},
        {"infinite frame", {500, 500}, {96, 40}, {0, 0, inf, 875}, {512, 448}},
        {"negative size", {500, 500}, {-5, 40}, visible, {512, 448}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointF origin = ScreenshotPopupPlacement::origin(c.mouse, c.size, c.frame);
        if (std::isnan(c.origin.x()))
            EXPECT_TRUE(std::isnan(origin.x()));
        else
            EXPECT_DOUBLE_EQ(origin.x(), c.origin.x());
        EXPECT_DOUBLE_EQ(origin.y(), c.origin.y());
    }
}

} // namespace
