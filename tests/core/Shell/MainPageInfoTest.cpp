#include "Shell/MainPageInfo.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

struct PageCase {
    MainPage page;
    const char* title;
    const char* icon;
    const char* emoji;
};

TEST(MainPageInfo, NinePagesInOrderWithTitlesIconsAndEmoji)
{
    const PageCase expected[] = {
        {MainPage::home, "ホーム", "home.png", "\U0001F3E0"},
        {MainPage::fileTranscription, "ファイル文字起こし", "file.png", "\U0001F3A7"},
        {MainPage::history, "履歴", "history.png", "\U0001F558"},
        {MainPage::dictionary, "辞書", "dictionary.png", "\U0001F4D6"},
        {MainPage::launcher, "ランチャー", "square.grid.3x2.fill", "\u25A6"},
        {MainPage::settings, "設定", "settings.png", "\u2699"},
        {MainPage::theme, "テーマ", "theme.png", "\U0001F3A8"},
        {MainPage::releaseNotes, "リリースノート", "notes.png", "\U0001F4DD"},
        {MainPage::update, "アップデート", "update.png", "\U0001F504"},
    };
    ASSERT_EQ(allMainPages.size(), std::size(expected));
    for (size_t i = 0; i < allMainPages.size(); ++i) {
        const PageCase& c = expected[i];
        EXPECT_EQ(allMainPages[i], c.page) << i;
        EXPECT_EQ(title(c.page), QString::fromUtf8(c.title));
        EXPECT_EQ(iconFilename(c.page), QString::fromUtf8(c.icon));
        EXPECT_EQ(fallbackEmoji(c.page), QString::fromUtf8(c.emoji));
    }
    // The gear is the bare character, without the emoji variation selector.
    EXPECT_EQ(fallbackEmoji(MainPage::settings).size(), 1);
}

} // namespace
