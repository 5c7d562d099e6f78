// test-labels: phone
#include "Phone/Gestures/ToggleInput.h"
#include "Phone/Keyboard/FlickTable.h"
#include "Phone/Keyboard/ShiftState.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// One touch on a kana key as the keyboard reports it, and what multi-tap answers.
struct Tap {
    const char* key;
    double at;
    std::optional<QString> last;
    std::optional<QString> expected;
    FlickDirection direction = FlickDirection::center;
    bool longPressed = false;
};

void playTaps(ToggleInput& input, std::initializer_list<Tap> taps, bool flickOnly = false,
    const QString& comma = "、", const QString& period = "。")
{
    int index = 0;
    for (const Tap& tap : taps) {
        SCOPED_TRACE("tap " + std::to_string(index++));
        EXPECT_EQ(input.replacement(QString::fromUtf8(tap.key), tap.last, tap.at, 1.0, flickOnly,
                      tap.direction, tap.longPressed, comma, period),
            tap.expected);
    }
}

} // namespace

TEST(ToggleInput, TapsWithinTheWindowCycleTheKey)
{
    ToggleInput input;
    playTaps(input,
        {
            {"か", 0.0, std::nullopt, std::nullopt}, {"か", 0.5, "か", "き"},
            {"か", 1.5, "き", "く"}, // exactly the window after the previous tap
            {"か", 2.6, "く", std::nullopt}, // 1.1 after it
            {"か", 3.0, "か", "き"}, // a new sequence from the tap at 2.6
        });
    EXPECT_EQ(input.previousKey, "か");
    EXPECT_EQ(input.previousTime, 3.0);
}

TEST(ToggleInput, SequencesBreakOnOtherKeysFlicksAndLongPresses)
{
    {
        SCOPED_TRACE("another key");
        ToggleInput input;
        playTaps(input, {{"か", 0.0, std::nullopt, std::nullopt}, {"さ", 0.3, "か", std::nullopt}});
        EXPECT_EQ(input.previousKey, "さ");
        EXPECT_EQ(input.previousTime, 0.3);
    }
    {
        SCOPED_TRACE("flick");
        ToggleInput input;
        playTaps(input,
            {{"か", 0.0, std::nullopt, std::nullopt},
                {"か", 0.2, "か", std::nullopt, FlickDirection::down},
                {"か", 0.4, "こ", std::nullopt}});
    }
    {
        SCOPED_TRACE("long press");
        ToggleInput input;
        playTaps(input,
            {{"た", 0.0, std::nullopt, std::nullopt},
                {"た", 0.2, "た", std::nullopt, FlickDirection::center, true},
                {"た", 0.3, "た", std::nullopt}, {"た", 0.4, "た", "ち"}});
    }
    {
        SCOPED_TRACE("modifier key");
        ToggleInput input;
        playTaps(input,
            {{"は", 0.0, std::nullopt, std::nullopt}, {"゛゜小", 0.1, "は", std::nullopt},
                {"は", 0.2, "ば", std::nullopt}});
    }
}

TEST(ToggleInput, ResetsClearTheRecordedTap)
{
    ToggleInput input;
    input.replacement("か", std::nullopt, 0, 1, false, FlickDirection::center, false, "、", "。");
    input.replacement("か", "か", 0.1, 1, false, FlickDirection::up, false, "、", "。");
    EXPECT_EQ(input.previousKey, std::nullopt);
    EXPECT_EQ(input.previousTime, std::nullopt);

    input.replacement("か", std::nullopt, 0, 1, false, FlickDirection::center, false, "、", "。");
    input.replacement("ABC", "か", 0.1, 1, false, FlickDirection::center, false, "、", "。");
    EXPECT_EQ(input.previousKey, std::nullopt);

    input.replacement("か", std::nullopt, 0, 1, false, FlickDirection::center, false, "、", "。");
    input.reset();
    EXPECT_EQ(input.previousKey, std::nullopt);
    EXPECT_EQ(input.previousTime, std::nullopt);
}

TEST(ToggleInput, FlickOnlyTurnsMultiTapOff)
{
    ToggleInput input;
    playTaps(
        input, {{"か", 0.0, std::nullopt, std::nullopt}, {"か", 0.1, "か", std::nullopt}}, true);
    EXPECT_EQ(input.previousKey, std::nullopt);
}

TEST(ToggleInput, TimeGoingBackwardsAnswersNoneButIsRecorded)
{
    ToggleInput input;
    playTaps(input,
        {{"な", 5.0, std::nullopt, std::nullopt}, {"な", 4.0, "な", std::nullopt},
            {"な", 4.5, "な", "に"}});
}

TEST(ToggleInput, MissingOrForeignLastCharacterAnswersNone)
{
    ToggleInput input;
    playTaps(input,
        {{"な", 0.0, std::nullopt, std::nullopt}, {"な", 0.1, std::nullopt, std::nullopt},
            {"な", 0.2, "x", std::nullopt}, {"な", 0.3, "の", "な"}});
}

TEST(ToggleInput, PunctuationKeyCyclesTheConfiguredMarks)
{
    ToggleInput input;
    playTaps(input,
        {
            {"、。?!", 0.0, std::nullopt, std::nullopt}, {"、。?!", 0.1, "，", "．"},
            {"、", 0.2, "．", "？"}, // the landscape alias is the same key
            {"、。?!", 0.3, "？", "！"}, {"、。?!", 0.4, "！", "…"}, {"、。?!", 0.5, "…", "，"},
            {"、。?!", 0.6, "、", std::nullopt}, // not in this cycle
        },
        false, "，", "．");
}

TEST(ToggleInput, NextWalksEachKeysCycle)
{
    struct Case {
        const char* after;
        const char* key;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"あ", "あ", "い"},
        {"お", "あ", "あ"},
        {"や", "や", "（"},
        {"（", "や", "ゆ"},
        {"）", "や", "よ"},
        {"ー", "わ", "〜"},
        {"〜", "わ", "わ"},
        {"。", "、。?!", "？"},
        {"…", "、", "、"},
        {"が", "か", std::nullopt},
        {"あ", "゛゜小", std::nullopt},
        {"a", "ABC", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " after " + c.after);
        EXPECT_EQ(
            ToggleInput::next(QString::fromUtf8(c.after), QString::fromUtf8(c.key), "、", "。"),
            c.expected);
    }
    // Only the first character of a longer configured mark takes part.
    EXPECT_EQ(ToggleInput::next(u"。", u"、。?!", "、 ", "。 "), "？");
    EXPECT_EQ(ToggleInput::next(u"、", u"、。?!", "、 ", "。 "), "。");
}

TEST(AlphaFlickTable, NextCyclesTheKeysLettersAndDigit)
{
    struct Case {
        const char* after;
        const char* key;
        bool shifted;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"c", "ABC", false, "2"},
        {"2", "ABC", false, "a"},
        {"C", "ABC", false, "2"},
        {"a", "ABC", true, "B"},
        {"A", "ABC", true, "B"},
        {"2", "ABC", true, "A"},
        {"s", "PQRS", false, "7"},
        {"r", "PQRS", false, "s"},
        {"!", ".,?!", false, "_"},
        {"_", ".,?!", true, "."},
        {"\"", "'\"()", false, "("},
        {"é", "DEF", false, std::nullopt},
        {"\r\n", "DEF", false, std::nullopt},
        {"x", "ABC", false, std::nullopt},
        {"a", "a/A", false, std::nullopt},
        {"ab", "ABC", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " after " + c.after);
        EXPECT_EQ(
            AlphaFlickTable::next(QString::fromUtf8(c.after), QString::fromUtf8(c.key), c.shifted),
            c.expected);
    }
}

TEST(AlphaShift, ShiftStateCapitalisesSingleLetters)
{
    EXPECT_EQ(AlphaShift(AlphaShift::off).tapped(), AlphaShift::once);
    EXPECT_EQ(AlphaShift(AlphaShift::once).tapped(), AlphaShift::lock);
    EXPECT_EQ(AlphaShift(AlphaShift::lock).tapped(), AlphaShift::off);

    struct Case {
        AlphaShift state;
        const char* text;
        QString expectedText;
        AlphaShift expectedState;
    };
    const Case cases[] = {
        {AlphaShift::once, "q", "Q", AlphaShift::off},
        {AlphaShift::once, "1", "1", AlphaShift::once},
        {AlphaShift::lock, "q", "Q", AlphaShift::lock},
        {AlphaShift::off, "q", "q", AlphaShift::off},
        {AlphaShift::once, "Q", "Q", AlphaShift::once},
        {AlphaShift::once, "ab", "ab", AlphaShift::once},
        {AlphaShift::lock, "é", "é", AlphaShift::lock},
        {AlphaShift::once, "", "", AlphaShift::once},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AlphaShift::Applied applied = c.state.apply(QString::fromUtf8(c.text));
        EXPECT_EQ(applied.text, c.expectedText);
        EXPECT_EQ(applied.state, c.expectedState);
    }
}

TEST(AbcShift, TapCyclesAndALetterUsesUpAOneShotShift)
{
    AbcShift shift;
    EXPECT_FALSE(shift.isUpper());
    shift.consumeLetter();
    EXPECT_EQ(shift, AbcShift::off);
    shift.tap();
    EXPECT_EQ(shift, AbcShift::once);
    EXPECT_TRUE(shift.isUpper());
    shift.consumeLetter();
    EXPECT_EQ(shift, AbcShift::off);
    shift.tap();
    shift.tap();
    EXPECT_EQ(shift, AbcShift::lock);
    shift.consumeLetter();
    EXPECT_EQ(shift, AbcShift::lock);
    EXPECT_TRUE(shift.isUpper());
    shift.tap();
    EXPECT_EQ(shift, AbcShift::off);
}
