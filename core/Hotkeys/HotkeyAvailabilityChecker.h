#pragma once

#include "Hotkeys/HotkeyAvailability.h"
#include "Hotkeys/HotkeySpec.h"

#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace vocapel {

// One availability check of one captured key.
struct HotkeyAvailabilityChecker {
    using ShortcutLookup = std::function<std::optional<QString>(const HotkeySpec&)>;
    // Registers the key for a moment on the desktop and lets it go; true when that worked.
    using TrialRegistration = std::function<bool(quint32 keyCode, quint32 modifiers)>;

    struct Result {
        HotkeyAvailability availability;
        // "system(<name>)", "available" or "unavailable", for the log.
        QString logValue;

        bool operator==(const Result&) const = default;
    };

    ShortcutLookup symbolicMatch;
    // The `normalized` texts of the hotkeys this program registered for the saved settings.
    QSet<QString> ownTexts;
    TrialRegistration trialRegistration;

    // Desktop shortcut first, then fn alone, then our own keys by text, then the trial.
    Result check(const HotkeySpec& spec) const;
};

} // namespace vocapel
