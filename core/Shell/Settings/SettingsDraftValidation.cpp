#include "Shell/Settings/SettingsDraftValidation.h"

#include "Hotkeys/HotkeyRegistrationError.h"
#include "Settings/AppConfig.h"

namespace vocapel::SettingsDraftValidation {

namespace {

// The saved text of the field the assignment belongs to.
QString previousText(const HotkeyRegistrationTarget& target, const AppConfig& previous)
{
    using Kind = HotkeyRegistrationTarget::Kind;
    switch (target.kind) {
    case Kind::dictate:
        return previous.hotkey;
    case Kind::edit:
        return previous.editHotkey;
    case Kind::filePage:
        return previous.filePageHotkey;
    case Kind::launcher:
        return previous.launcherHotkey;
    case Kind::screenshot:
        return previous.screenshotHotkey;
    case Kind::custom:
        if (target.slot >= 0 && target.slot < previous.customPrompts.size())
            return previous.customPrompts[target.slot].hotkey;
        return {};
    }
    return {};
}

bool isUnchanged(const HotkeyAssignment& assignment, const AppConfig& previous)
{
    try {
        return HotkeySpec::parse(previousText(assignment.target, previous)).normalized
            == assignment.spec.normalized;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

void validate(const QList<HotkeyAssignment>& assignments, const AppConfig& previous,
    const ShortcutLookup& symbolicMatch)
{
    QList<HotkeySaveFailure> failures;
    for (const HotkeyAssignment& assignment : assignments) {
        if (isUnchanged(assignment, previous) || !symbolicMatch)
            continue;
        if (std::optional<QString> name = symbolicMatch(assignment.spec))
            failures.append({assignment.target, assignment.spec.displayName(), *name});
    }
    if (!failures.isEmpty())
        throw HotkeyRegistrationError(failures);
}

} // namespace vocapel::SettingsDraftValidation
