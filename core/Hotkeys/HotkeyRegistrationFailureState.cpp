#include "HotkeyRegistrationFailureState.h"

#include "Hotkeys/HotkeyDisplayText.h"
#include "Settings/AppConfig.h"

namespace vocapel {

namespace {

QString configuredText(const AppConfig& config, const HotkeyRegistrationTarget& target)
{
    using Kind = HotkeyRegistrationTarget::Kind;
    switch (target.kind) {
    case Kind::dictate:
        return config.hotkey;
    case Kind::edit:
        return config.editHotkey;
    case Kind::custom: {
        const auto promptSlots = CustomPromptConfig::normalized(config.customPrompts);
        return target.slot >= 0 && target.slot < promptSlots.size()
            ? promptSlots[target.slot].hotkey
            : QString();
    }
    case Kind::filePage:
        return config.filePageHotkey;
    case Kind::launcher:
        return config.launcherHotkey;
    case Kind::screenshot:
        return config.screenshotHotkey;
    }
    return {};
}

// The two recording keys are shown bare; the others after their label.
QString keyDisplay(const AppConfig& config, const HotkeyRegistrationTarget& target)
{
    const QString key = HotkeyDisplayText::of(configuredText(config, target));
    if (target.kind == HotkeyRegistrationTarget::Kind::dictate
        || target.kind == HotkeyRegistrationTarget::Kind::edit)
        return key;
    return target.label() + QLatin1Char(' ') + key;
}

} // namespace

HotkeyRegistrationFailureState::HotkeyRegistrationFailureState(
    const AppConfig& config, const QList<HotkeyRegistrationTarget>& targets)
{
    for (const HotkeyRegistrationTarget& target : targets) {
        if (failedTargets.contains(target))
            continue;
        failedTargets.append(target);
        keyDisplays.append(keyDisplay(config, target));
    }
}

std::optional<HotkeyCaptureTarget> HotkeyRegistrationFailureState::captureTarget() const
{
    const HotkeyRegistrationTarget* first = nullptr;
    for (const HotkeyRegistrationTarget& target : failedTargets) {
        if (!first || target.carbonID() < first->carbonID())
            first = &target;
    }
    if (!first)
        return std::nullopt;
    return first->captureTarget();
}

} // namespace vocapel
