#include "Util/HotkeyAssignmentValidator.h"
#include "Models/AppConfig.h"
#include "Util/HotkeyAssignmentValidationError.h"
#include "Util/HotkeyParseError.h"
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
    auto emptyEdit = [] {
        AppConfig config;
        config.editHotkey.clear();
        return config;
    };
    auto emptyLauncher = [] {
        AppConfig config;
        config.launcherHotkey.clear();
        return config;
    };
    auto blankScreenshot = [] {
        AppConfig config;
        config.screenshotHotkey = u(" ");
        return config;
    };
    auto hyperEdit = [] {
        AppConfig config;
        config.editHotkey = u("hyper+a");
        config.hotkey = u("cmd+a+b+c"); // parsed first
        return config;
    };
    auto sameKeyAsDictation = [] { return withCustom(AppConfig{}, 2, "cmd+shift+space"); };
    auto parseBeforeDuplicate
        = [] { return withCustom(withCustom(AppConfig{}, 3, "ctrl+4"), 1, "ctrl+4+5"); };
    auto launcherOnEditKey = [] {
        AppConfig config;
        config.launcherHotkey = u("opt+shift+space");
        return config;
    };
    auto twoFn = [] {
        AppConfig config;
        config.hotkey = u("fn");
        config.filePageHotkey = u("FN");
        return config;
    };
    struct Case {
        const char* name;
        AppConfig config;
        Outcome expected;
    };
    const Case cases[] = {
        {"empty edit key", emptyEdit(), HotkeyParseError::unsupported({})},
        {"blank screenshot key", blankScreenshot(), HotkeyParseError::unsupported({})},
        {"earlier field decides", hyperEdit(), HotkeyParseError::multipleMainKeys()},
        {"same key, other text", sameKeyAsDictation(), Kind::duplicate},
        {"parse error of slot 1 before duplicate of slot 3", parseBeforeDuplicate(),
            HotkeyParseError::multipleMainKeys()},
        {"launcher on the edit key", launcherOnEditKey(), Kind::duplicate},
        {"fn twice", twoFn(), Kind::duplicate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validate(c.config), c.expected);
    }
    // An empty launcher key is simply absent.
    auto list = std::get<0>(validate(emptyLauncher()));
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(list.last().first, Target::screenshot());
}

TEST(HotkeyAssignmentValidator, DuplicateIsDescribedInJapanese)
{
    EXPECT_EQ(HotkeyAssignmentValidationError::duplicate().description(),
        u("同じキーが複数の項目に割り当てられています"));
}

} // namespace
