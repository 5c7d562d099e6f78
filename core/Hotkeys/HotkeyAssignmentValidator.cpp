#include "HotkeyAssignmentValidator.h"

#include "Hotkeys/HotkeyAssignmentValidationError.h"
#include "Hotkeys/HotkeyParseError.h"
#include "Settings/AppConfig.h"

#include <QHash>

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

    const QList<HotkeySharedKey> shared = sharedKeys(list);
    if (!shared.isEmpty())
        throw HotkeyAssignmentValidationError::duplicate(shared);
    return list;
}

QList<HotkeySharedKey> sharedKeys(const QList<HotkeyAssignment>& assignments)
{
    QList<HotkeySharedKey> groups;
    QHash<HotkeySignature, qsizetype> groupBySignature;
    for (const HotkeyAssignment& assignment : assignments) {
        const HotkeySignature signature{assignment.spec.keyCode, assignment.spec.modifiers};
        const auto found = groupBySignature.constFind(signature);
        if (found != groupBySignature.cend()) {
            groups[*found].targets.append(assignment.target);
            continue;
        }
        groupBySignature.insert(signature, groups.size());
        groups.append({assignment.spec.displayName(), {assignment.target}});
    }
    groups.removeIf([](const HotkeySharedKey& group) { return group.targets.size() < 2; });
    return groups;
}

QList<HotkeySharedKey> sharedKeys(
    const QList<std::pair<HotkeyRegistrationTarget, QString>>& fieldTexts)
{
    QList<HotkeyAssignment> parsed;
    for (const auto& [target, text] : fieldTexts) {
        if (text.isEmpty())
            continue;
        try {
            parsed.append({target, HotkeySpec::parse(text)});
        } catch (const HotkeyParseError&) {
            // A text that names no key shares none; the save says what is wrong with it.
        }
    }
    return sharedKeys(parsed);
}

} // namespace vocapel::HotkeyAssignmentValidator
