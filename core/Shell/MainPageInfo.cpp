#include "Shell/MainPageInfo.h"

namespace vocapel {

namespace {

struct PageInfo {
    const char16_t* title;
    const char16_t* icon;
    const char16_t* emoji;
};

PageInfo info(MainPage page)
{
    switch (page) {
    case MainPage::home:
        return {u"ホーム", u"home.png", u"\U0001F3E0"};
    case MainPage::fileTranscription:
        return {u"ファイル文字起こし", u"file.png", u"\U0001F3A7"};
    case MainPage::history:
        return {u"履歴", u"history.png", u"\U0001F558"};
    case MainPage::dictionary:
        return {u"辞書", u"dictionary.png", u"\U0001F4D6"};
    case MainPage::launcher:
        return {u"ランチャー", u"square.grid.3x2.fill", u"\u25A6"};
    case MainPage::settings:
        // Without a variation selector: the text form of the gear.
        return {u"設定", u"settings.png", u"\u2699"};
    case MainPage::theme:
        return {u"テーマ", u"theme.png", u"\U0001F3A8"};
    case MainPage::releaseNotes:
        return {u"リリースノート", u"notes.png", u"\U0001F4DD"};
    case MainPage::update:
        return {u"アップデート", u"update.png", u"\U0001F504"};
    }
    return {u"", u"", u""};
}

} // namespace

QString title(MainPage page)
{
    return QString::fromUtf16(info(page).title);
}

QString iconFilename(MainPage page)
{
    return QString::fromUtf16(info(page).icon);
}

QString fallbackEmoji(MainPage page)
{
    return QString::fromUtf16(info(page).emoji);
}

} // namespace vocapel
