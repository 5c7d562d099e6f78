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
        // Too tall for either side: the side with more room, as tall as that room, clear of
        // the bar.
        PlacementCase{"taller than the screen: the room above the bar", {760, 100, 400, 52},
            {620, 2000}, screen, {650, 164, 620, 886}},
        PlacementCase{"taller than the room on either side: the larger, below", {760, 700, 400, 52},
            {620, 900}, screen, {650, 0, 620, 688}},
        PlacementCase{"small screen above a task bar, grown bar at the bottom", {312, 60, 400, 109},
            {620, 700}, {0, 36, 1024, 564}, {202, 181, 620, 419}},
        PlacementCase{"small screen above a task bar, bar at the top", {312, 440, 400, 109},
            {620, 700}, {0, 36, 1024, 564}, {202, 36, 620, 392}},
        PlacementCase{"wider than the screen: shrunk to its width", {0, 100, 400, 52}, {620, 300},
            {100, 0, 500, 800}, {100, 164, 500, 300}},
        PlacementCase{
            "no bar: the origin, clamped", {}, {620, 300}, {0, 40, 1920, 1010}, {0, 40, 620, 300}},
        PlacementCase{"bar at the bottom edge, too tall above: cut to the room above",
            {760, 10, 400, 52}, {620, 1000}, screen, {650, 74, 620, 976}},
        PlacementCase{"second screen", {2400, 500, 400, 52}, {620, 300}, {1920, 0, 1280, 1000},
            {2290, 564, 620, 300}}));

// A panel that cannot be cut to the room beside the bar without going below its smallest
// height is shrunk to the screen and laid over the bar, as without the room rule.
TEST(FailurePanelPlacement, APanelNoRoomBesideTheBarHoldsIsLaidOverIt)
{
    const QRectF bar(312, 240, 400, 109);
    const QRectF visible(0, 36, 1024, 564);
    EXPECT_EQ(
        FailurePanelPlacement::frame(bar, {620, 700}, visible, 300), QRectF(202, 36, 620, 564));
    EXPECT_EQ(
        FailurePanelPlacement::frame(bar, {620, 700}, visible, 200), QRectF(202, 361, 620, 239));
}

} // namespace
