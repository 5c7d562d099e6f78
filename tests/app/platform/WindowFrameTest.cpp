#include "platform/WindowFrame.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

TEST(WindowFrame, CentredContentKeepsTheWholeFrameInsideTheAvailableArea)
{
    // An openbox-like frame: thin borders, a title bar, a thicker bottom edge.
    const QMargins frame(1, 22, 1, 5);
    struct Case {
        const char* name;
        QSize content;
        QMargins decorations;
        QRect available;
        QRect expected;
    };
    const Case cases[] = {
        {"a small window is centred with its frame", {1000, 420}, frame, {0, 0, 1920, 1080},
            {460, 338, 1000, 420}},
        {"a whole-screen capture shrinks to what the frame leaves", {1919, 1079}, frame,
            {0, 0, 1920, 1080}, {1, 22, 1918, 1053}},
        {"a panel at the top moves the free area", {1919, 1079}, frame, {0, 30, 1920, 1010},
            {1, 52, 1918, 983}},
        {"the free area of a second screen", {800, 600}, frame, {1920, 0, 1280, 1024},
            {2160, 220, 800, 600}},
        {"without a window manager the content is the frame", {3000, 900}, QMargins(),
            {0, 0, 1920, 1080}, {0, 90, 1920, 900}},
        {"a frame wider than the screen leaves no content", {500, 500}, QMargins(400, 0, 400, 0),
            {0, 0, 600, 800}, {400, 150, 0, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect content = WindowFrame::centredContent(c.content, c.decorations, c.available);
        EXPECT_EQ(content, c.expected);
        if (!content.isEmpty())
            EXPECT_TRUE(c.available.contains(content.marginsAdded(c.decorations)));
    }
}

} // namespace
