#include "Shell/WindowSizeRestore.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vocapel;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
const QSizeF minimum(1100, 560);
const QSizeF screen(1440, 875);

struct SizeCase {
    const char* name;
    std::optional<QSizeF> saved;
    std::optional<QSizeF> screen;
    QSizeF expected;
};

class ContentSize : public ::testing::TestWithParam<SizeCase> { };

TEST_P(ContentSize, FitsTheSavedSizeBetweenTheMinimumAndTheScreen)
{
    const SizeCase& c = GetParam();
    EXPECT_EQ(WindowSizeRestore::contentSize(c.saved, minimum, c.screen), c.expected);
}

INSTANTIATE_TEST_SUITE_P(WindowSizeRestore, ContentSize,
    ::testing::Values(SizeCase{"nothingSaved", std::nullopt, screen, minimum},
        SizeCase{"zeroWidth", QSizeF(0, 900), screen, minimum},
        SizeCase{"negative", QSizeF(-1200, 700), screen, minimum},
        SizeCase{"nonFinite", QSizeF(nan, 700), screen, minimum},
        // The height keeps room for the title bar: 875 − 28.
        SizeCase{"largerThanScreen", QSizeF(1600, 1000), screen, QSizeF(1440, 847)},
        SizeCase{"smallerThanMinimum", QSizeF(900, 500), screen, minimum},
        SizeCase{"fits", QSizeF(1200, 700), screen, QSizeF(1200, 700)},
        SizeCase{"noScreen", QSizeF(1600, 1000), std::nullopt, QSizeF(1600, 1000)},
        // A screen too small for the minimum bounds the minimum too: 1000 × (500 − 28).
        SizeCase{
            "screenSmallerThanMinimum", QSizeF(1600, 1000), QSizeF(1000, 500), QSizeF(1000, 472)},
        SizeCase{"nothingSavedOnASmallScreen", std::nullopt, QSizeF(1000, 500), QSizeF(1000, 472)},
        SizeCase{"smallerThanMinimumOnASmallScreen", QSizeF(900, 400), QSizeF(1000, 500),
            QSizeF(1000, 472)}),
    [](const auto& info) { return std::string(info.param.name); });

// A window whose frame and menu bar are known keeps room for exactly those.
TEST(WindowSizeRestore, KeepsRoomForTheChromeAroundTheContent)
{
    // A maximized window's pages on a 1920 × 1080 screen: a 21-point title bar, 1-point
    // borders and a 24-point menu bar.
    const QSizeF chrome(2, 21 + 1 + 24);
    EXPECT_EQ(
        WindowSizeRestore::contentSize(QSizeF(1920, 1035), minimum, QSizeF(1920, 1080), chrome),
        QSizeF(1918, 1034));
    EXPECT_EQ(
        WindowSizeRestore::contentSize(QSizeF(1200, 700), minimum, QSizeF(1920, 1080), chrome),
        QSizeF(1200, 700));
}

// The minimum leaves the whole window on a small screen: a 1024 × 600 screen less a 36-point
// panel, with a 21-point title bar, 1-point borders and a 24-point menu bar around the pages.
TEST(WindowSizeRestore, TheMinimumIsBoundedByTheScreenLessTheChrome)
{
    const QSizeF chrome(2, 21 + 1 + 24);
    struct Case {
        const char* name;
        std::optional<QSizeF> screen;
        QSizeF expected;
    };
    const Case cases[] = {
        {"a small screen", QSizeF(1024, 564), QSizeF(1022, 518)},
        {"only too narrow", QSizeF(1024, 900), QSizeF(1022, 560)},
        {"room enough", QSizeF(1920, 1080), minimum},
        {"no screen", std::nullopt, minimum},
        {"a screen no larger than the chrome", QSizeF(2, 46), minimum},
        {"a screen of no finite size", QSizeF(nan, 564), minimum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowSizeRestore::minimumContentSize(minimum, c.screen, chrome), c.expected);
    }
    // A saved size opens at most as large as the screen allows, at least at that minimum.
    EXPECT_EQ(WindowSizeRestore::contentSize(QSizeF(1100, 560), minimum, QSizeF(1024, 564), chrome),
        QSizeF(1022, 518));
    EXPECT_EQ(WindowSizeRestore::contentSize(QSizeF(800, 400), minimum, QSizeF(1024, 564), chrome),
        QSizeF(1022, 518));
}

} // namespace
