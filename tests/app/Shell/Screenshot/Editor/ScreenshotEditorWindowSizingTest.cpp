#include "Shell/Screenshot/Editor/ScreenshotEditorWindowSizing.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;
namespace Sizing = vocapel::ScreenshotEditorWindowSizing;

namespace {

TEST(ScreenshotEditorWindowSizing, ContentAndZoomFollowTheCaptureAndTheRoom)
{
    struct Case {
        const char* name;
        QSize pixels;
        double pointWidth;
        QSizeF room;
        double scale;
        QSizeF content;
        double zoomLow;
        double zoomHigh;
    };
    const Case cases[] = {
        {"small capture, large room: the minimum at 100 %", {400, 200}, 400, {2560, 1400}, 1,
            {1000, 420}, 1, 1},
        {"retina capture on a laptop: as large as the room, scaled down", {3000, 2000}, 1500,
            {1440, 847}, 2, {1440, 847}, 0.7509, 0.7511},
        {"no point width: scale 1", {800, 300}, 0, {2560, 1400}, 1, {1000, 420}, 1, 1},
        {"just fits beside the chrome", {976, 324}, 976, {2560, 1400}, 1, {1000, 420}, 1, 1},
        {"screen smaller than the minimum wins", {400, 200}, 400, {800, 400}, 1, {800, 400}, 1, 1},
        {"a huge capture never opens below 25 %", {20000, 20000}, 20000, {1440, 847}, 1,
            {1440, 847}, 0.25, 0.25},
        {"a room without canvas space opens at 100 %", {400, 200}, 400, {20, 90}, 1, {20, 90}, 1,
            1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Sizing::Layout layout = Sizing::layout(c.pixels, c.pointWidth, c.room);
        EXPECT_DOUBLE_EQ(layout.scale, c.scale);
        EXPECT_EQ(
            layout.pointSize, QSizeF(c.pixels.width() / c.scale, c.pixels.height() / c.scale));
        EXPECT_EQ(layout.contentSize, c.content);
        EXPECT_GE(layout.zoom, c.zoomLow);
        EXPECT_LE(layout.zoom, c.zoomHigh);
    }
}

TEST(ScreenshotEditorWindowSizing, TheRoomIsTheScreenInsideTheWindowFrame)
{
    const QMargins titleBar(0, 28, 0, 0);
    EXPECT_EQ(Sizing::room(QSizeF(1440, 875), titleBar), QSizeF(1440, 847));
    // Borders take their share of the width too.
    EXPECT_EQ(Sizing::room(QSizeF(1920, 1080), QMargins(1, 22, 1, 5)), QSizeF(1918, 1053));
    EXPECT_EQ(Sizing::room(std::nullopt, titleBar), QSizeF(1000, 392));
    EXPECT_EQ(Sizing::room(std::nullopt, QMargins()), QSizeF(1000, 420));
    EXPECT_EQ(Sizing::room(QSizeF(300, 20), titleBar), QSizeF(300, 0));
    EXPECT_EQ(Sizing::room(QSizeF(4, 400), QMargins(3, 0, 3, 0)), QSizeF(0, 400));
}

} // namespace
