#include "Shell/Settings/GeneralCardPolicy.h"

#include "Settings/ZoomPolicy.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(GeneralCardPolicy, TheZoomRowShowsEachStepAsAWholePercentWithItsButtons)
{
    const struct {
        double scale;
        const char* percent;
        bool canZoomOut;
        bool canReset;
    } cases[] = {
        {0.8, "80%", false, true},
        {0.9, "90%", true, true},
        {1.0, "100%", true, false},
        {1.1, "110%", true, true},
        {1.25, "125%", true, true},
        {1.5, "150%", true, true},
        {1.75, "175%", true, true},
        {2.0, "200%", true, true},
        // Halves away from zero.
        {1.125, "113%", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(GeneralCardPolicy::zoomPercent(c.scale), QString::fromUtf8(c.percent));
        EXPECT_EQ(GeneralCardPolicy::canZoomOut(c.scale), c.canZoomOut);
        EXPECT_EQ(GeneralCardPolicy::canReset(c.scale), c.canReset);
    }
    EXPECT_EQ(ZoomPolicy::previous(1.25), 1.1);
}

TEST(GeneralCardPolicy, TheBarSwitchIsOnExactlyForBottomCenter)
{
    EXPECT_TRUE(GeneralCardPolicy::barAtBottomCenter(QStringLiteral("bottom_center")));
    for (const char* text : {"remember", "", "Bottom_Center", " bottom_center", "center"})
        EXPECT_FALSE(GeneralCardPolicy::barAtBottomCenter(QString::fromUtf8(text))) << text;
    EXPECT_EQ(GeneralCardPolicy::barPosition(true), QStringLiteral("bottom_center"));
    EXPECT_EQ(GeneralCardPolicy::barPosition(false), QStringLiteral("remember"));
}
