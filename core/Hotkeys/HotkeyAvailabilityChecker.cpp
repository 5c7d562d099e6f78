#include "Hotkeys/HotkeyAvailabilityChecker.h"

namespace vocapel {

HotkeyAvailabilityChecker::Result HotkeyAvailabilityChecker::check(const HotkeySpec& spec) const
{
    if (symbolicMatch) {
        if (std::optional<QString> name = symbolicMatch(spec)) {
            return {HotkeyAvailability::systemShortcut(*name),
                QStringLiteral("system(") + *name + QStringLiteral(")")};
        }
    }
    const Result available{HotkeyAvailability::available(), QStringLiteral("available")};
    // fn alone is watched by the fn-key monitor, never registered.
    if (spec.isFnAlone())
        return available;
    // Held by this program: compared by text, so the same key written in another order
    // goes to the trial (and finds our own grab).
    if (ownTexts.contains(spec.normalized))
        return available;
    if (trialRegistration && trialRegistration(spec.keyCode, spec.modifiers))
        return available;
    return {HotkeyAvailability::unavailable(), QStringLiteral("unavailable")};
}

} // namespace vocapel
