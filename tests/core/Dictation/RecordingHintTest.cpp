#include "Dictation/RecordingHint.h"

#include <gtest/gtest.h>

using namespace vocapel;

TEST(RecordingHint, TellsHowToFinishByStyleAndMode)
{
    struct Case {
        RecordingMode mode;
        const char* hotkey;
        bool isHold;
        const char* expected;
    };
    const Case cases[] = {
        {RecordingMode::dictate(), "shift+cmd+space", false, "もう一度 ⇧⌘Space で確定"},
        {RecordingMode::dictate(), "shift+cmd+space", true, "⇧⌘Space を離すと確定"},
        {RecordingMode::edit(), "shift+opt+space", false, "もう一度 ⇧⌥Space で実行"},
        {RecordingMode::edit(), "shift+opt+space", true, "⇧⌥Space を離すと実行"},
        {RecordingMode::custom(3), "cmd+opt+4", false, "もう一度 ⌘⌥4 で確定"},
        {RecordingMode::edit(), "", false, "✓ で実行"},
        {RecordingMode::edit(), "", true, "✓ で実行"},
        {RecordingMode::dictate(), "", true, "✓ で確定"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(RecordingHint::text(c.mode, QString::fromUtf8(c.hotkey), c.isHold),
            QString::fromUtf8(c.expected));
    }
}

// The label is worked out from the text alone; whatever it cannot read is shown as the
// whole text upper-cased.
TEST(RecordingHint, LabelsTheHotkeyText)
{
    struct Case {
        const char* hotkey;
        const char* label;
    };
    const Case cases[] = {
        {"cmd+shift+cmd+k", "⌘⇧K"},
        {"Shift + F12", "⇧F12"},
        {" control\t+\noption+Z", "⌃⌥Z"},
        {"command+alt+ctrl+shift+0", "⌘⌥⌃⇧0"},
        {"opt+f1", "⌥F1"},
        {"opt+f19", "⌥F19"},
        {"f", "F"},
        {"SPACE", "Space"},
        {"ctrl+fn", "CTRL+FN"},
        {"cmd+opt", "CMD+OPT"},
        {"cmd+a+b", "CMD+A+B"},
        {"cmd+f20", "CMD+F20"},
        {"cmd+f0", "CMD+F0"},
        {"cmd+", "CMD+"},
        {"cmd++k", "CMD++K"},
        {"cmd+ä", "CMD+Ä"},
        {"cmd+return", "CMD+RETURN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hotkey);
        EXPECT_EQ(RecordingHint::text(RecordingMode::dictate(), QString::fromUtf8(c.hotkey), false),
            QStringLiteral("もう一度 ") + QString::fromUtf8(c.label) + QStringLiteral(" で確定"));
    }
}
