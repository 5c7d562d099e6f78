#include "Shell/Panels/FailurePanelPlacement.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// Rectangles are x, y, width, height with y growing upwards.
struct PlacementCase {
    const char* name;
    QRectF bar;
    QSizeF panel;
    QRectF visible;
    QRectF expected;
};

void PrintTo(const PlacementCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailurePanelPlacementTable : public ::testing::TestWithParam<PlacementCase> { };

TEST_P(FailurePanelPlacementTable, PlacesThePanel)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(FailurePanelPlacement::frame(c.bar, c.panel, c.visible), c.expected);
}

const QRectF screen(0, 0, 1920, 1050);

INSTANTIATE_TEST_SUITE_P(Placements, FailurePanelPlacementTable,
    ::testing::Values(PlacementCase{"above, centred on the bar", {760, 100, 400, 52}, {620, 300},
                          screen, {650, 164, 620, 300}},
        PlacementCase{
            "just fits above", {760, 100, 400, 52}, {620, 886}, screen, {650, 164, 620, 886}},
        PlacementCase{"one point too tall for above goes below", {760, 500, 400, 52}, {620, 487},
            screen, {650, 1, 620, 487}},
        PlacementCase{"bar near the top: below", {760, 1000, 400, 52}, {620, 300}, screen,
            {650, 688, 620, 300}},
        PlacementCase{
            "bar near the left edge", {0, 100, 400, 52}, {620, 300}, screen, {0, 164, 620, 300}},
        PlacementCase{"bar near the right edge", {1800, 100, 120, 52}, {620, 300}, screen,
            {1300, 164, 620, 300}},
        PlacementCase{"taller than the screen: shrunk, at the bottom", {760, 100, 400, 52},
            {620, 2000}, screen, {650, 0, 620, 1050}},
        PlacementCase{"wider than the screen: shrunk to its width", {0, 100, 400, 52}, {620, 300},
            {100, 0, 500, 800}, {100, 164, 500, 300}},
        PlacementCase{
            "no bar: the origin, clamped", {}, {620, 300}, {0, 40, 1920, 1010}, {0, 40, 620, 300}},
        PlacementCase{"below the bottom: the bottom edge", {760, 10, 400, 52}, {620, 1000}, screen,
            {650, 0, 620, 1000}},
        PlacementCase{"second screen", {2400, 500, 400, 52}, {620, 300}, {1920, 0, 1280, 1000},
            {2290, 564, 620, 300}}));

} // namespace
