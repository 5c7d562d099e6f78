#include "Shell/Settings/ScreenshotCardPolicy.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

struct Flags {
    bool clipboard;
    bool desktop;
};

} // namespace

TEST(ScreenshotCardPolicy, KeepsOneDestinationOn)
{
    const struct {
        Flags before;
        ScreenshotTarget target;
        bool on;
        Flags after;
    } cases[] = {
        // Unchecking the only destination is refused.
        {{true, false}, ScreenshotTarget::clipboard, false, {true, false}},
        {{false, true}, ScreenshotTarget::desktop, false, {false, true}},
        {{true, true}, ScreenshotTarget::desktop, false, {true, false}},
        {{true, true}, ScreenshotTarget::clipboard, false, {false, true}},
        {{false, true}, ScreenshotTarget::clipboard, true, {true, true}},
        {{true, false}, ScreenshotTarget::desktop, true, {true, true}},
        {{true, true}, ScreenshotTarget::clipboard, true, {true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.before.clipboard << c.before.desktop << int(c.target) << c.on);
        SettingsDraft draft(AppConfig::defaults());
        draft.screenshotToClipboard = c.before.clipboard;
        draft.screenshotToDesktop = c.before.desktop;
        ScreenshotCardPolicy::setTarget(draft, c.target, c.on);
        EXPECT_EQ(draft.screenshotToClipboard, c.after.clipboard);
        EXPECT_EQ(draft.screenshotToDesktop, c.after.desktop);
    }
}

TEST(ScreenshotCardPolicy, PreviewsTheNameTheTemplateGivesNowWithItsExtension)
{
    const QTimeZone tokyo("Asia/Tokyo");
    const QDateTime now(QDate(2026, 9, 4), QTime(7, 43, 31), tokyo);
    const struct {
        const char* fileTemplate;
        const char* format;
        const char* preview;
    } cases[] = {
        {"shot", "jpeg", "例: shot.jpg"},
        {"shot", "png", "例: shot.png"},
        // Only exactly "jpeg" gives "jpg".
        {"shot", "JPEG", "例: shot.png"},
        {"shot", "jpg", "例: shot.png"},
        {"", "png", "例: ボカペル スクリーンショット 2026-09-04 07.43.31.png"},
        {"  \n", "jpeg", "例: ボカペル スクリーンショット 2026-09-04 07.43.31.jpg"},
        {"{yyyyMMdd_HHmmss}_shot", "jpeg", "例: 20260904_074331_shot.jpg"},
        {"a/b:{HH:mm}", "png", "例: a-b-07-43.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileTemplate);
        EXPECT_EQ(ScreenshotCardPolicy::filenamePreview(
                      QString::fromUtf8(c.fileTemplate), QString::fromUtf8(c.format), now, tokyo),
            QString::fromUtf8(c.preview));
    }
}
