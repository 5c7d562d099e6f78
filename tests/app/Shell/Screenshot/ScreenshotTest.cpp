#include "Shell/Screenshot/Screenshot.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// The tool is not built yet: a start from its key or the status menu must leave nothing
// marked as running, or the next start would be refused as a second one.
TEST(ScreenshotAlone, AStartLeavesNoScreenshotInProgress)
{
    Screenshot screenshot;
    QSignalSpy changed(&screenshot, &Screenshot::screenshotInProgressChanged);

    screenshot.startScreenshot();
    screenshot.startScreenshot();

    EXPECT_FALSE(screenshot.screenshotInProgress());
    EXPECT_EQ(changed.size(), 0);
}

} // namespace
