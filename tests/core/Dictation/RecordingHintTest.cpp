#include "Dictation/RecordingHint.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(RecordingHint, TellsHowToFinishByStyleAndMode)
{
    struct Case {
        RecordingMode mode;
        const char* label;
        bool isHold;
        const char* expected;
    };
    const Case cases[] = {
        {RecordingMode::dictate(), "Shift+Super+Space", false, "もう一度 Shift+Super+Space で確定"},
        {RecordingMode::dictate(), "Shift+Super+Space", true, "Shift+Super+Space を離すと確定"},
        {RecordingMode::edit(), "Alt+Shift+Space", false, "もう一度 Alt+Shift+Space で実行"},
        {RecordingMode::edit(), "Alt+Shift+Space", true, "Alt+Shift+Space を離すと実行"},
        {RecordingMode::custom(3), "Alt+Super+4", false, "もう一度 Alt+Super+4 で確定"},
        {RecordingMode::edit(), "", false, "✓ で実行"},
        {RecordingMode::edit(), "", true, "✓ で実行"},
        {RecordingMode::dictate(), "", true, "✓ で確定"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(RecordingHint::text(c.mode, QString::fromUtf8(c.label), c.isHold),
            QString::fromUtf8(c.expected));
    }
}
