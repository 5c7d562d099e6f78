#include "Dictation/RecordingMode.h"

#include "Settings/DictateStyle.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(RecordingMode, NamesForTheLogAndTheHistory)
{
    struct Case {
        RecordingMode mode;
        DictateStyle style;
        const char* logName;
        std::optional<QString> historyMode;
    };
    const Case cases[] = {
        {RecordingMode::dictate(), DictateStyle::formal, "dictate", std::nullopt},
        {RecordingMode::dictate(), DictateStyle::light, "dictate", QStringLiteral("light")},
        {RecordingMode::dictate(), DictateStyle::verbatim, "dictate", QStringLiteral("verbatim")},
        {RecordingMode::edit(), DictateStyle::light, "edit", std::nullopt},
        {RecordingMode::custom(0), DictateStyle::formal, "custom1", QStringLiteral("custom1")},
        {RecordingMode::custom(4), DictateStyle::verbatim, "custom5", QStringLiteral("custom5")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logName);
        EXPECT_EQ(c.mode.logName(), QString::fromUtf8(c.logName));
        EXPECT_EQ(c.mode.historyMode(c.style), c.historyMode);
    }
    EXPECT_EQ(RecordingMode::dictate().historyMode(), std::nullopt);
    EXPECT_EQ(RecordingMode::custom(2).historyMode(), QStringLiteral("custom3"));
}

TEST(RecordingMode, EqualityComparesTheSlotOnlyForCustom)
{
    EXPECT_EQ(RecordingMode::custom(2), RecordingMode::custom(2));
    EXPECT_NE(RecordingMode::custom(2), RecordingMode::custom(3));
    EXPECT_NE(RecordingMode::custom(0), RecordingMode::dictate());
    EXPECT_NE(RecordingMode::dictate(), RecordingMode::edit());
    EXPECT_EQ((RecordingMode{RecordingMode::Kind::dictate, 3}), RecordingMode::dictate());
}
