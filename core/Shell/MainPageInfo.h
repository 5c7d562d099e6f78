#pragma once

#include "Shell/MainPage.h"

#include <QString>
#include <array>

namespace vocapel {

// Every page in the sidebar's order.
inline constexpr std::array<MainPage, 9> allMainPages{MainPage::home, MainPage::fileTranscription,
    MainPage::history, MainPage::dictionary, MainPage::launcher, MainPage::settings,
    MainPage::theme, MainPage::releaseNotes, MainPage::update};

// The sidebar's title of the page.
QString title(MainPage page);
// The picture in the "menuicons" resource folder; for the launcher, the name of a symbol.
QString iconFilename(MainPage page);
// Shown in place of the picture when its file is missing.
QString fallbackEmoji(MainPage page);

} // namespace vocapel
