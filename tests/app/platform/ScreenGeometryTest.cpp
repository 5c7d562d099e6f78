#include "platform/ScreenGeometry.h"

#include "Shell/Screenshot/ScreenshotGeometry.h"
#include "support/QtPrinters.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

TEST(ScreenGeometry, FlipsAgainstThePrimaryScreensHeight)
{
    // A 1440×900 primary screen with a 25-point panel at the top: its available area
    // (0, 25, 1440, 875) in window-system coordinates is (0, 0, 1440, 875) with y up.
    EXPECT_EQ(ScreenGeometry::flipped(QRectF(0, 25, 1440, 875), 900), QRectF(0, 0, 1440, 875));
    // A second screen above the primary one lies at negative y down, above 900 y up.
    EXPECT_EQ(
        ScreenGeometry::flipped(QRectF(0, -1080, 1920, 1080), 900), QRectF(0, 900, 1920, 1080));
    // Flipping twice gives the rectangle back.
    const QRectF panel(300, 700, 400, 52);
    EXPECT_EQ(ScreenGeometry::flipped(ScreenGeometry::flipped(panel, 900), 900), panel);
    // A 400×52 bar whose top-left is (520, 773) has its bottom-left origin at (520, 75).
    EXPECT_EQ(ScreenGeometry::originOf(QPointF(520, 773), QSizeF(400, 52), 900), QPointF(520, 75));
    EXPECT_EQ(ScreenGeometry::topLeftOf(QPointF(520, 75), QSizeF(400, 52), 900), QPointF(520, 773));
}

TEST(ScreenGeometry, CaptureRegionsGoBackToTheWindowSystemsCoordinatesExactly)
{
    // Window-system rectangles of a selection, its screen and the primary screen, which
    // need not sit at (0, 0): flipped to y up, turned into a capture region and back, the
    // selection must come out where it was.
    struct Case {
        const char* name;
        QRect selection;
        QRect screen;
        QRect primary;
    };
    const Case cases[] = {
        {"primary at the origin", {100, 200, 51, 30}, {0, 0, 1440, 900}, {0, 0, 1440, 900}},
        {"primary lower down", {1500, 100, 50, 40}, {1440, 0, 1920, 1080}, {0, 200, 1440, 900}},
        {"on a lowered primary", {10, 250, 300, 200}, {0, 200, 1440, 900}, {0, 200, 1440, 900}},
        {"screen above", {300, -500, 80, 60}, {0, -1080, 1920, 1080}, {0, 0, 1440, 900}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double height = c.primary.height();
        const QRect region
            = ScreenshotGeometry::captureRect(ScreenGeometry::flipped(QRectF(c.selection), height),
                ScreenGeometry::flipped(QRectF(c.screen), height),
                ScreenGeometry::flipped(QRectF(c.primary), height));
        EXPECT_EQ(ScreenGeometry::fromCaptureRegion(region, c.primary.y()), c.selection);
    }
}

TEST(ScreenGeometry, ThePrimaryScreenComesFirst)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const QList<QRectF> frames = ScreenGeometry::visibleFrames();
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_EQ(frames.first(), ScreenGeometry::mainVisibleFrame());
    EXPECT_EQ(frames.first().size(), QSizeF(primary->availableGeometry().size()));
}

} // namespace
