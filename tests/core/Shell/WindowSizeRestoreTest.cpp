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
        SizeCase{"screenSmallerThanMinimum", QSizeF(1600, 1000), QSizeF(1000, 500), minimum}),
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

} // namespace
