#include "Shell/Screenshot/ScreenshotOverlayLayout.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// y up: the screen's top is at 600.
const QRectF screen(0, 0, 800, 600);

TEST(ScreenshotOverlayLayout, TheGuideSits12PointsFromTheTopLeft)
{
    const QRectF box = ScreenshotOverlayLayout::guideBox(screen, QSizeF(200, 18));
    EXPECT_EQ(box, QRectF(12, 600 - 18 - 24, 220, 30));
    EXPECT_EQ(box.bottom(), 600 - 12) << "its top edge";
}

TEST(ScreenshotOverlayLayout, TheSizeLabelStaysUnderTheCornerInsideTheRightAndBottomEdges)
{
    const QSizeF text(50, 14); // a box of 62 × 22
    struct Case {
        const char* name;
        QRectF selection;
        QRectF box;
    };
    const Case cases[] = {
        {"under the bottom-right corner", {100, 300, 200, 100}, {238, 278, 62, 22}},
        {"at the right edge: inside it", {700, 300, 100, 100}, {738, 278, 62, 22}},
        {"at the bottom: inside the selection", {100, 0, 200, 100}, {238, 0, 62, 22}},
        {"narrow at the left edge: past it", {0, 300, 20, 100}, {-42, 278, 62, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenshotOverlayLayout::sizeLabelBox(screen, c.selection, text), c.box);
    }
}

TEST(ScreenshotOverlayLayout, TheSizeRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(ScreenshotOverlayLayout::sizeLabel(QSizeF(200.5, 150.49)), "201 × 150");
    EXPECT_EQ(ScreenshotOverlayLayout::sizeLabel(QSizeF(2.5, 3.5)), "3 × 4");
    EXPECT_EQ(ScreenshotOverlayLayout::sizeLabel(QSizeF(4, 4)), "4 × 4");
}

} // namespace
