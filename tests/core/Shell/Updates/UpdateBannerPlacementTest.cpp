#include "Shell/Updates/UpdateBannerPlacement.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// Rectangles are x, y, width, height with y growing upwards.
struct PlacementCase {
    const char* name;
    QRectF bar;
    QSizeF banner;
    QRectF visible;
    QRectF expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.name;
}

class UpdateBannerPlacementTable : public ::testing::TestWithParam<PlacementCase> { };

TEST_P(UpdateBannerPlacementTable, PlacesTheBanner)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(UpdateBannerPlacement::frame(c.bar, c.banner, c.visible), c.expected);
}

const QRectF screen(0, 0, 1920, 1050);

INSTANTIATE_TEST_SUITE_P(Placements, UpdateBannerPlacementTable,
    ::testing::Values(PlacementCase{"8 above, centred on the bar", {760, 100, 400, 52}, {300, 36},
                          screen, {810, 160, 300, 36}},
        PlacementCase{"never wider than the bar", {760, 100, 400, 52}, {530, 36}, screen,
            {760, 160, 400, 36}},
        PlacementCase{"never wider than the screen", {0, 100, 400, 52}, {380, 36}, {0, 0, 300, 600},
            {0, 160, 300, 36}},
        PlacementCase{"just fits above", {760, 1006, 400, 36}, {300, 36}, {0, 0, 1920, 1086},
            {810, 1050, 300, 36}},
        PlacementCase{"one point short above goes 8 below", {760, 1007, 400, 36}, {300, 36},
            {0, 0, 1920, 1086}, {810, 963, 300, 36}},
        PlacementCase{"bar at the top edge: below", {760, 998, 400, 52}, {300, 36}, screen,
            {810, 954, 300, 36}},
        PlacementCase{
            "clamped to the left edge", {-150, 100, 400, 52}, {300, 36}, screen, {0, 160, 300, 36}},
        PlacementCase{"clamped to the right edge", {1700, 100, 400, 52}, {300, 36}, screen,
            {1620, 160, 300, 36}},
        PlacementCase{"below the screen's bottom: raised", {760, -40, 400, 20}, {300, 36},
            {0, 0, 1920, 40}, {810, 0, 300, 36}},
        PlacementCase{"a screen lower than the banner shrinks it", {760, 0, 400, 52}, {300, 36},
            {0, 0, 1920, 20}, {810, 0, 300, 20}},
        PlacementCase{"second screen left of the first", {-1000, 300, 400, 52}, {200, 36},
            {-1280, 40, 1280, 984}, {-900, 360, 200, 36}}));

} // namespace
