#include "Audio/LevelMeter.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace vocapel;

TEST(LevelMeter, FirstAppendPublishesOneValue)
{
    LevelMeter meter;
    QSignalSpy changed(&meter, &LevelMeter::levelsChanged);
    meter.append(0.25f);
    EXPECT_EQ(meter.levels(), QList<float>{0.25f});
    EXPECT_EQ(changed.count(), 1);
}

TEST(LevelMeter, KeepsTheLast48NewestLast)
{
    LevelMeter meter;
    for (int i = 0; i < 60; ++i)
        meter.append(float(i));
    ASSERT_EQ(meter.levels().size(), 48);
    EXPECT_EQ(meter.levels().first(), 12.0f);
    EXPECT_EQ(meter.levels().last(), 59.0f);
}

TEST(LevelMeter, NotifiesOnlyOnARealChange)
{
    LevelMeter meter;
    QSignalSpy changed(&meter, &LevelMeter::levelsChanged);
    meter.reset();
    EXPECT_EQ(changed.count(), 0) << "resetting an empty meter";

    for (int i = 0; i < 48; ++i)
        meter.append(0.5f);
    EXPECT_EQ(changed.count(), 48);
    // A full meter of equal values fed the same value stays the same array.
    meter.append(0.5f);
    EXPECT_EQ(changed.count(), 48);
    meter.append(0.75f);
    EXPECT_EQ(changed.count(), 49);

    meter.reset();
    EXPECT_TRUE(meter.levels().isEmpty());
    EXPECT_EQ(changed.count(), 50);
}
