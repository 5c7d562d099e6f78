#include "HotkeyAssignmentValidator.h"

#include "Hotkeys/HotkeyAssignmentValidationError.h"
#include "Settings/AppConfig.h"

#include <QSet>

namespace vocapel::HotkeyAssignmentValidator {

namespace {

// Two hotkeys collide when key and modifiers are equal, whatever their texts say.
struct HotkeySignature {
    quint32 keyCode;
    quint32 modifiers;

    bool operator==(const HotkeySignature&) const = default;
    friend size_t qHash(const HotkeySignature& signature, size_t seed = 0)
    {
        return qHashMulti(seed, signature.keyCode, signature.modifiers);
    }
};

} // namespace

QList<HotkeyAssignment> assignments(const AppConfig& config)
{
    QList<HotkeyAssignment> list;
    auto add = [&list](HotkeyRegistrationTarget target, const QString& text) {
        list.append({target, HotkeySpec::parse(text)});
    };
    auto addUnlessEmpty = [&add](HotkeyRegistrationTarget target, const QString& text) {
        if (!text.isEmpty())
            add(target, text);
    };

    add(HotkeyRegistrationTarget::dictate(), config.hotkey);
    add(HotkeyRegistrationTarget::edit(), config.editHotkey);
    const auto promptSlots = CustomPromptConfig::normalized(config.customPrompts);
    for (int index = 0; index < promptSlots.size(); ++index)
        addUnlessEmpty(HotkeyRegistrationTarget::custom(index), promptSlots[index].hotkey);
    addUnlessEmpty(HotkeyRegistrationTarget::filePage(), config.filePageHotkey);
    addUnlessEmpty(HotkeyRegistrationTarget::launcher(), config.launcherHotkey);
    addUnlessEmpty(HotkeyRegistrationTarget::screenshot(), config.screenshotHotkey);

    QSet<HotkeySignature> seen;
    for (const HotkeyAssignment& assignment : list) {
        HotkeySignature signature{assignment.spec.keyCode, assignment.spec.modifiers};
        if (seen.contains(signature))
            throw HotkeyAssignmentValidationError::duplicate();
        seen.insert(signature);
    }
    return list;
}

} // namespace vocapel::HotkeyAssignmentValidator
