#include "Hotkeys/HotkeyAssignmentValidator.h"
#include "Hotkeys/HotkeyAssignmentValidationError.h"
#include "Hotkeys/HotkeyParseError.h"
#include "Settings/AppConfig.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>
#include <variant>

using namespace vocapel;

namespace {

using Target = HotkeyRegistrationTarget;

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

AppConfig configWith(const std::function<void(AppConfig&)>& change)
{
    AppConfig config;
    change(config);
    return config;
}

AppConfig withCustom(AppConfig config, int slot, const char* hotkey)
{
    config.customPrompts[slot].hotkey = u(hotkey);
    return config;
}

using Assigned = QList<std::pair<Target, QString>>;

// What the validator gave: the assignments' targets and texts, or the error.
using Outcome = std::variant<QList<std::pair<Target, QString>>, HotkeyParseError,
    HotkeyAssignmentValidationError::Kind>;

Outcome validate(const AppConfig& config)
{
    try {
        QList<std::pair<Target, QString>> list;
        for (const HotkeyAssignment& assignment : HotkeyAssignmentValidator::assignments(config))
            list.append({assignment.target, assignment.spec.normalized});
        return list;
    } catch (const HotkeyParseError& error) {
        return error;
    } catch (const HotkeyAssignmentValidationError& error) {
        return error.kind();
    }
}

TEST(HotkeyAssignmentValidator, DefaultsGiveFourHotkeysInRegistrationOrder)
{
    Outcome outcome = validate(AppConfig{});
    ASSERT_TRUE(std::holds_alternative<Assigned>(outcome));
    Assigned expected{
        {Target::dictate(), u("shift+cmd+space")},
        {Target::edit(), u("shift+opt+space")},
        {Target::launcher(), u("cmd+opt+space")},
        {Target::screenshot(), u("cmd+opt+4")},
    };
    EXPECT_EQ(std::get<0>(outcome), expected);
}

TEST(HotkeyAssignmentValidator, EveryFieldInOrder)
{
    AppConfig config;
    config.hotkey = u("fn");
    config.filePageHotkey = u("ctrl+f");
    config = withCustom(config, 4, "ctrl+5");
    config = withCustom(config, 1, "ctrl+2");
    config.customPrompts.removeLast(); // normalised back to five slots: slot 4 is empty

    Outcome outcome = validate(config);

    ASSERT_TRUE(std::holds_alternative<Assigned>(outcome));
    Assigned expected{
        {Target::dictate(), u("fn")},
        {Target::edit(), u("shift+opt+space")},
        {Target::custom(1), u("ctrl+2")},
        {Target::filePage(), u("ctrl+f")},
        {Target::launcher(), u("cmd+opt+space")},
        {Target::screenshot(), u("cmd+opt+4")},
    };
    EXPECT_EQ(std::get<0>(outcome), expected);
}

TEST(HotkeyAssignmentValidator, RefusesTheFirstBadTextOrASharedKey)
{
    using Kind = HotkeyAssignmentValidationError::Kind;
    struct Case {
        const char* name;
        AppConfig config;
        Outcome expected;
    };
    const Case cases[] = {
        {"empty edit key", configWith([](AppConfig& c) { c.editHotkey.clear(); }),
            HotkeyParseError::unsupported({})},
        {"blank screenshot key", configWith([](AppConfig& c) { c.screenshotHotkey = u(" "); }),
            HotkeyParseError::unsupported({})},
        {"earlier field decides", configWith([](AppConfig& c) {
             c.editHotkey = u("hyper+a");
             c.hotkey = u("cmd+a+b+c"); // parsed first
         }),
            HotkeyParseError::multipleMainKeys()},
        {"same key, other text", withCustom(AppConfig{}, 2, "cmd+shift+space"), Kind::duplicate},
        {"parse error of slot 1 before duplicate of slot 3",
            withCustom(withCustom(AppConfig{}, 3, "ctrl+4"), 1, "ctrl+4+5"),
            HotkeyParseError::multipleMainKeys()},
        {"launcher on the edit key",
            configWith([](AppConfig& c) { c.launcherHotkey = u("opt+shift+space"); }),
            Kind::duplicate},
        {"fn twice", configWith([](AppConfig& c) {
             c.hotkey = u("fn");
             c.filePageHotkey = u("FN");
         }),
            Kind::duplicate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validate(c.config), c.expected);
    }
    // An empty launcher key is simply absent.
    auto list = std::get<0>(validate(configWith([](AppConfig& c) { c.launcherHotkey.clear(); })));
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(list.last().first, Target::screenshot());
}

// The refusal names the fields as the settings page shows them, so the user knows which
// to change.
TEST(HotkeyAssignmentValidator, ASharedKeyIsRefusedNamingItsFields)
{
    const struct {
        const char* name;
        AppConfig config;
        QList<HotkeySharedKey> shared;
        const char* description;
    } cases[] = {
        {"dictation on the edit key",
            configWith([](AppConfig& c) { c.hotkey = u("shift+opt+space"); }),
            {{u("Alt+Shift+Space"), {Target::dictate(), Target::edit()}}},
            "同じキーが複数の項目に割り当てられています：『音声入力キー』と『編集キー』"
            "（Alt+Shift+Space）"},
        {"three fields on one key, two on another", configWith([](AppConfig& c) {
             c.customPrompts[0].hotkey = u("ctrl+1");
             c.customPrompts[3].hotkey = u("control+1");
             c.filePageHotkey = u("cmd+opt+space");
             c.screenshotHotkey = u("CTRL+1");
         }),
            {{u("Ctrl+1"), {Target::custom(0), Target::custom(3), Target::screenshot()}},
                {u("Alt+Super+Space"), {Target::filePage(), Target::launcher()}}},
            "同じキーが複数の項目に割り当てられています：『カスタム1』と『カスタム4』と"
            "『スクリーンショットを撮る』（Ctrl+1）、『ファイル起こしを開く』と『ランチャーを開く』"
            "（Alt+Super+Space）"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            HotkeyAssignmentValidator::assignments(c.config);
            ADD_FAILURE() << "accepted";
        } catch (const HotkeyAssignmentValidationError& error) {
            EXPECT_EQ(error.sharedKeys(), c.shared);
            EXPECT_EQ(error.description(), u(c.description));
        }
    }
}

// While fields are edited their texts may be empty or unfinished: those name no key.
TEST(HotkeyAssignmentValidator, SharedKeysAmongEditedTextsSkipTextsThatNameNoKey)
{
    const QList<std::pair<Target, QString>> texts{
        {Target::dictate(), u("")},
        {Target::edit(), u("hyper+a")},
        {Target::custom(0), u("fn")},
        {Target::custom(1), u("")},
        {Target::filePage(), u("FN")},
        {Target::launcher(), u("opt+shift+space")},
        {Target::screenshot(), u("shift+opt+space")},
    };
    const QList<HotkeySharedKey> shared = HotkeyAssignmentValidator::sharedKeys(texts);
    EXPECT_EQ(shared,
        (QList<HotkeySharedKey>{{u("Fn"), {Target::custom(0), Target::filePage()}},
            {u("Alt+Shift+Space"), {Target::launcher(), Target::screenshot()}}}));
    EXPECT_EQ(shared[1].fieldWarning(Target::screenshot()),
        u("⚠ 『ランチャーを開く』と同じキーです。別のキーにしてください"));
    const HotkeySharedKey three{
        u("Ctrl+1"), {Target::dictate(), Target::edit(), Target::custom(2)}};
    EXPECT_EQ(three.fieldWarning(Target::edit()),
        u("⚠ 『音声入力キー』と『カスタム3』と同じキーです。別のキーにしてください"));
    EXPECT_TRUE(HotkeyAssignmentValidator::sharedKeys(
        QList<std::pair<Target, QString>>{
            {Target::dictate(), u("ctrl+d")}, {Target::edit(), u("ctrl+e")}})
                    .isEmpty());
}

} // namespace
