#include "Shell/Settings/SettingsDraftValidation.h"
#include "Hotkeys/HotkeyAssignmentValidator.h"
#include "Hotkeys/HotkeyRegistrationError.h"
#include "Settings/AppConfig.h"

#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// The desktop holds cmd+space (by key, whatever the text).
std::optional<QString> spotlightOnly(const HotkeySpec& spec)
{
    if (spec == HotkeySpec::parse("cmd+space"))
        return QStringLiteral("Spotlight 検索を表示");
    return std::nullopt;
}

struct SaveCase {
    const char* name;
    AppConfig previous;
    AppConfig draft;
    // The save error; empty when the save passes.
    QString error;
    QList<HotkeyRegistrationTarget> failedTargets;
};

AppConfig with(std::function<void(AppConfig&)> change)
{
    AppConfig config = AppConfig::defaults();
    change(config);
    return config;
}

class SaveTimeCheck : public ::testing::TestWithParam<SaveCase> { };

TEST_P(SaveTimeCheck, LooksUpChangedKeysOnly)
{
    const SaveCase& c = GetParam();
    QList<HotkeySpec> looked;
    auto lookup = [&looked](const HotkeySpec& spec) {
        looked.append(spec);
        return spotlightOnly(spec);
    };
    const QList<HotkeyAssignment> assignments = HotkeyAssignmentValidator::assignments(c.draft);
    try {
        SettingsDraftValidation::validate(assignments, c.previous, lookup);
        EXPECT_TRUE(c.error.isEmpty());
    } catch (const HotkeyRegistrationError& error) {
        EXPECT_EQ(error.description(), c.error);
        QList<HotkeyRegistrationTarget> targets;
        for (const HotkeySaveFailure& failure : error.failures())
            targets.append(failure.target);
        EXPECT_EQ(targets, c.failedTargets);
    }
    for (const HotkeySpec& spec : std::as_const(looked))
        EXPECT_NE(spec.normalized, HotkeySpec::parse(c.draft.hotkey).normalized)
            << "the unchanged dictation key was looked up";
}

INSTANTIATE_TEST_SUITE_P(Drafts, SaveTimeCheck,
    ::testing::Values(
        SaveCase{"EditKeyChangedToASystemShortcut", AppConfig::defaults(),
            with([](AppConfig& c) { c.editHotkey = "cmd+space"; }),
            "編集キー Super+Space はデスクトップの『Spotlight 検索を表示』に割り当て済みです。"
            "別のキーにしてください",
            {HotkeyRegistrationTarget::edit()}},
        SaveCase{"NothingChanged", AppConfig::defaults(), AppConfig::defaults(), {}, {}},
        SaveCase{"FreeKey", AppConfig::defaults(),
            with([](AppConfig& c) { c.launcherHotkey = "shift+cmd+l"; }), {}, {}},
        // An unchanged key stays unchecked even when the desktop now holds it.
        SaveCase{"UnchangedSystemShortcutPasses",
            with([](AppConfig& c) { c.launcherHotkey = "cmd+space"; }),
            with([](AppConfig& c) { c.launcherHotkey = "space+cmd"; }), {}, {}},
        SaveCase{"NewCustomSlot", AppConfig::defaults(),
            with([](AppConfig& c) { c.customPrompts[1].hotkey = "cmd+space"; }),
            "カスタム2 Super+Space はデスクトップの『Spotlight 検索を表示』に割り当て済みです。"
            "別のキーにしてください",
            {HotkeyRegistrationTarget::custom(1)}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
