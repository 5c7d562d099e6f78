#include "platform/ScreenGeometry.h"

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
