#include "Settings/ZoomPolicy.h"

#include <gtest/gtest.h>
#include <limits>

using namespace vocapel;

namespace {
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
} // namespace

TEST(ZoomPolicy, SnapsToTheNearestStepAndMidpointsGoDown)
{
    struct Case {
        double scale;
        double step;
    };
    const Case cases[] = {
        {1.0, 1.0},
        {1.3, 1.25},
        {1.95, 2.0},
        {5, 2.0},
        {0.5, 0.8},
        {0.01, 0.8},
        {0, 1.0},
        {-1, 1.0},
        {infinity, 1.0},
        {-infinity, 1.0},
        {notANumber, 1.0},
        {0.85, 0.8},
        {0.8500001, 0.9},
        {1.05, 1.0},
        {1.0500001, 1.1},
        {1.175, 1.1},
        {1.1750001, 1.25},
        {1.375, 1.25},
        {1.625, 1.5},
        {1.875, 1.75},
        {1.8750001, 2.0},
        {2.0, 2.0},
        {0.95, 0.9},
        {0.9500001, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(ZoomPolicy::normalize(c.scale), c.step);
    }
}

TEST(ZoomPolicy, StepsUpAndDownFromTheSnappedScale)
{
    struct Case {
        double scale;
        double next;
        double previous;
    };
    const Case cases[] = {
        {1.0, 1.1, 0.9},
        {1.3, 1.5, 1.1},
        {2.0, 2.0, 1.75},
        {0.8, 0.9, 0.8},
        {0, 1.1, 0.9},
        {1.2, 1.5, 1.1},
        {1.1, 1.25, 1.0},
        {9, 2.0, 1.75},
        {notANumber, 1.1, 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(ZoomPolicy::next(c.scale), c.next);
        EXPECT_EQ(ZoomPolicy::previous(c.scale), c.previous);
    }
    EXPECT_EQ(ZoomPolicy::steps.front(), 0.8);
    EXPECT_EQ(ZoomPolicy::steps.size(), 8u);
}
