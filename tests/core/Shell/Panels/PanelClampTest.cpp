#include "Shell/Panels/PanelClamp.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vocapel;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

struct ClampCase {
    const char* name;
    QRectF frame;
    QRectF visible;
    QRectF expected;
};

class PanelClampCases : public ::testing::TestWithParam<ClampCase> { };

TEST_P(PanelClampCases, MovesAndShrinksIntoTheVisibleFrame)
{
    const ClampCase& c = GetParam();
    const QRectF result = PanelClamp::clamp(c.frame, c.visible);
    // NaN never equals itself: compare the numbers' texts.
    EXPECT_EQ(QString::number(result.x()), QString::number(c.expected.x()));
    EXPECT_EQ(QString::number(result.y()), QString::number(c.expected.y()));
    EXPECT_EQ(QString::number(result.width()), QString::number(c.expected.width()));
    EXPECT_EQ(QString::number(result.height()), QString::number(c.expected.height()));
}

const QRectF visible(0, 25, 1440, 875);

INSTANTIATE_TEST_SUITE_P(PanelClamp, PanelClampCases,
    ::testing::Values(
        ClampCase{"inside", QRectF(100, 100, 400, 52), visible, QRectF(100, 100, 400, 52)},
        // 300 beyond the right edge: the right edges meet, the size stays.
        ClampCase{"pastRight", QRectF(1740, 100, 400, 52), visible, QRectF(1040, 100, 400, 52)},
        ClampCase{"belowAndLeft", QRectF(-50, 0, 400, 52), visible, QRectF(0, 25, 400, 52)},
        ClampCase{"aboveTop", QRectF(10, 890, 400, 52), visible, QRectF(10, 848, 400, 52)},
        ClampCase{"larger", QRectF(-100, -100, 3000, 2000), visible, QRectF(0, 25, 1440, 875)},
        ClampCase{
            "largerAnywhere", QRectF(700, 600, 3000, 2000), visible, QRectF(0, 25, 1440, 875)},
        ClampCase{"nanOrigin", QRectF(nan, 10, 400, 52), visible, QRectF(nan, 10, 400, 52)},
        ClampCase{"infiniteWidth", QRectF(0, 10, inf, 52), visible, QRectF(0, 10, inf, 52)},
        ClampCase{
            "negativeHeight", QRectF(5000, 10, 400, -52), visible, QRectF(5000, 10, 400, -52)},
        ClampCase{"unusableScreen", QRectF(5000, 10, 400, 52), QRectF(0, 0, -1, 800),
            QRectF(5000, 10, 400, 52)},
        ClampCase{"secondScreenRight", QRectF(1000, 100, 400, 52), QRectF(1440, 0, 1920, 1080),
            QRectF(1440, 100, 400, 52)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
