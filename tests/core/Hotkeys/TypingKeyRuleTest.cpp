#include "Hotkeys/TypingKeyRule.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

struct KeyCase {
    const char* name;
    const char* text;
    bool blocksTyping;
};

class TypingKeys : public ::testing::TestWithParam<KeyCase> { };

// A hotkey takes its key from every program: one that types a character needs Ctrl, Alt or
// Super, or nobody could type that character any more.
TEST_P(TypingKeys, AKeyThatTypesNeedsCtrlAltOrSuper)
{
    const KeyCase& c = GetParam();
    EXPECT_EQ(TypingKeyRule::blocksTyping(QString::fromUtf8(c.text)), c.blocksTyping);
}

INSTANTIATE_TEST_SUITE_P(Table, TypingKeys,
    ::testing::Values(KeyCase{"Letter", "a", true}, KeyCase{"Digit", "4", true},
        KeyCase{"Space", "space", true},
        // Shift+A types "A": Shift alone keeps nothing from typing.
        KeyCase{"ShiftLetter", "shift+a", true}, KeyCase{"ShiftSpace", "Shift+Space", true},
        KeyCase{"ControlLetter", "ctrl+a", false}, KeyCase{"AltLetter", "opt+a", false},
        KeyCase{"SuperLetter", "cmd+a", false},
        KeyCase{"ShiftSuperSpace", "shift+cmd+space", false},
        KeyCase{"ShiftAltDigit", "shift+opt+4", false},
        // Keys that type nothing may stand alone.
        KeyCase{"FKey", "f1", false}, KeyCase{"ShiftFKey", "shift+f12", false},
        KeyCase{"Fn", "fn", false},
        // A text that is no hotkey blocks nothing; the save reports it.
        KeyCase{"Unparsable", "return", false}, KeyCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypingKeyRule, NamesTheMainKeysThatTypeACharacter)
{
    for (const char* key : {"a", "z", "0", "9", "space", "return", "tab", ",", "/"})
        EXPECT_TRUE(TypingKeyRule::typesCharacter(QString::fromLatin1(key))) << key;
    for (const char* key : {"f1", "f19", "fn", "escape", "left", ""})
        EXPECT_FALSE(TypingKeyRule::typesCharacter(QString::fromLatin1(key))) << key;
}

TEST(TypingKeyRule, TheTextsNameTheKeyAsTheDesktopDoes)
{
    EXPECT_EQ(TypingKeyRule::refusedText(QStringLiteral("shift+a")),
        QStringLiteral("⚠ Shift+A は文字を入力するキーなので使えません。Ctrl・Alt・Super "
                       "のどれかと一緒に押してください"));
    EXPECT_EQ(TypingKeyRule::storedWarning(QStringLiteral("a")),
        QStringLiteral("⚠ A のままだと、どのアプリでもこのキーで文字が打てません。「変更…」で "
                       "Ctrl・Alt・Super と組み合わせたキーにしてください"));
}

} // namespace
