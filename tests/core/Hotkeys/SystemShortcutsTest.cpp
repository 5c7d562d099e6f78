#include "Hotkeys/SystemShortcuts.h"
#include "Hotkeys/HotkeyAvailabilityChecker.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// A shortcut list as the desktop stores it, written as JSON.
QVariantMap entries(const char* json)
{
    return QJsonDocument::fromJson(json).toVariant().toMap();
}

std::optional<QString> matchText(const char* json, const QString& hotkey)
{
    const HotkeySpec spec = HotkeySpec::parse(hotkey);
    return SystemShortcuts::match(entries(json), spec.keyCode, spec.modifiers);
}

const char* spotlight = R"({"64": {"enabled": true, "value": {"parameters": [32, 49, 1048576]}}})";

struct MatchCase {
    const char* name;
    const char* entries;
    QString hotkey;
    std::optional<QString> expected;
};

class SymbolicHotkeyMatch : public ::testing::TestWithParam<MatchCase> { };

TEST_P(SymbolicHotkeyMatch, FindsTheEnabledShortcutOnTheSameKey)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(matchText(c.entries, c.hotkey), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Entries, SymbolicHotkeyMatch,
    ::testing::Values(
        MatchCase{"SpotlightOnCmdSpace", spotlight, "cmd+space", "Spotlight 検索を表示"},
        MatchCase{"ExtraShiftDiffers", spotlight, "shift+cmd+space", std::nullopt},
        MatchCase{"Disabled",
            R"({"64": {"enabled": false, "value": {"parameters": [32, 49, 1048576]}}})",
            "cmd+space", std::nullopt},
        MatchCase{"EnabledNotABoolean",
            R"({"64": {"enabled": 1, "value": {"parameters": [32, 49, 1048576]}}})", "cmd+space",
            std::nullopt},
        // Plain text order: "60" comes before "7".
        MatchCase{"IdsSortedAsText",
            R"({"7": {"enabled": true, "value": {"parameters": [32, 49, 1048576]}},
                "60": {"enabled": true, "value": {"parameters": [32, 49, 1048576]}}})",
            "cmd+space", "前の入力ソースを選択"},
        MatchCase{"UnnamedId",
            R"({"999": {"enabled": true, "value": {"parameters": [32, 49, 1048576]}}})",
            "cmd+space", "macOS のキーボードショートカット（ID 999）"},
        MatchCase{"TwoParameters",
            R"({"64": {"enabled": true, "value": {"parameters": [49, 1048576]}}})", "cmd+space",
            std::nullopt},
        MatchCase{"NoKeyCode",
            R"({"64": {"enabled": true, "value": {"parameters": [65535, 65535, 0]}}})", "fn",
            std::nullopt},
        // The fn bit (0x800000) is ignored: shift+fn matches shift alone.
        MatchCase{"FunctionBitIgnored",
            R"({"61": {"enabled": true, "value": {"parameters": [32, 49, 8519680]}}})",
            "shift+space", "入力メニューの次のソースを選択"},
        MatchCase{"OtherKey", spotlight, "cmd+a", std::nullopt},
        MatchCase{"AllFourModifiers",
            R"({"118": {"enabled": true, "value": {"parameters": [65535, 18, 1966080]}}})",
            "shift+ctrl+opt+cmd+1", "操作スペース 1 に切り替え"},
        MatchCase{"ValueNotADictionary", R"({"64": {"enabled": true, "value": [32, 49, 1048576]}})",
            "cmd+space", std::nullopt},
        MatchCase{"FractionalParameter",
            R"({"64": {"enabled": true, "value": {"parameters": [32, 49.5, 1048576]}}})",
            "cmd+space", std::nullopt},
        MatchCase{"Empty", "{}", "cmd+space", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SymbolicHotkeyNames, HoldsTheNamedIdsWithTheirBrackets)
{
    const auto& names = SystemShortcuts::names();
    EXPECT_EQ(names.size(), 55);
    const QList<std::pair<QString, QString>> cases{
        {"7", "Mission Control のキーボードショートカット"},
        {"13", "Mission Control のキーボードショートカット"},
        {"35", "Mission Control（Shift 併用）"},
        {"52", "Dock を表示/非表示"},
        {"56", "画面の輝度／キーボードの輝度"},
        {"127", "操作スペース 10 に切り替え"},
        {"156", "ライブテキスト／入力ソース（⌃⇧Space）"},
        {"224", "アクセシビリティのショートカット"},
    };
    for (const auto& [id, name] : cases)
        EXPECT_EQ(names.value(id), name) << id.toStdString();
    for (const char* unnamed : {"58", "59", "83", "14"})
        EXPECT_FALSE(names.contains(unnamed)) << unnamed;
}

TEST(SymbolicHotkeyMatchHere, NothingMatchesWithoutAShortcutList)
{
    EXPECT_EQ(SystemShortcuts::match(HotkeySpec::parse("cmd+space")), std::nullopt);
}

// ---- The availability of one captured key ----

struct CheckCase {
    const char* name;
    QString hotkey;
    std::optional<QString> systemName;
    bool trialSucceeds;
    HotkeyAvailabilityChecker::Result expected;
    bool trialMade;
};

class AvailabilityCheck : public ::testing::TestWithParam<CheckCase> { };

TEST_P(AvailabilityCheck, GivesTheFirstRuleThatApplies)
{
    const CheckCase& c = GetParam();
    bool trialMade = false;
    HotkeyAvailabilityChecker checker;
    checker.symbolicMatch = [&c](const HotkeySpec&) { return c.systemName; };
    // Our own dictation key, saved in another modifier order than the capture gives.
    checker.ownTexts = {"shift+cmd+space", "cmd+shift+k"};
    checker.trialRegistration = [&](quint32, quint32) {
        trialMade = true;
        return c.trialSucceeds;
    };
    EXPECT_EQ(checker.check(HotkeySpec::parse(c.hotkey)), c.expected);
    EXPECT_EQ(trialMade, c.trialMade);
}

const HotkeyAvailabilityChecker::Result available{HotkeyAvailability::available(), "available"};
const HotkeyAvailabilityChecker::Result unavailable{
    HotkeyAvailability::unavailable(), "unavailable"};

INSTANTIATE_TEST_SUITE_P(Rules, AvailabilityCheck,
    ::testing::Values(
        CheckCase{"SystemShortcutFirst", "shift+cmd+space", "Spotlight 検索を表示", true,
            {HotkeyAvailability::systemShortcut("Spotlight 検索を表示"),
                "system(Spotlight 検索を表示)"},
            false},
        CheckCase{"FnAloneNeedsNoTrial", "fn", std::nullopt, false, available, false},
        CheckCase{"OwnKeyByText", "shift+cmd+space", std::nullopt, false, available, false},
        // "cmd+shift+k" is held, but the capture's text differs: the trial decides.
        CheckCase{"OwnKeyUnderAnotherText", "shift+cmd+k", std::nullopt, false, unavailable, true},
        CheckCase{"FreeKey", "shift+cmd+d", std::nullopt, true, available, true},
        CheckCase{"HeldElsewhere", "shift+cmd+d", std::nullopt, false, unavailable, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
