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

TEST(HotkeyAssignmentValidator, DuplicateIsDescribedInJapanese)
{
    EXPECT_EQ(HotkeyAssignmentValidationError::duplicate().description(),
        u("同じキーが複数の項目に割り当てられています"));
}

} // namespace
