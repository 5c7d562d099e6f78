#pragma once

#include <QString>

namespace vocapel {

// Whether a captured hotkey can be registered, as the settings page shows it.
struct HotkeyAvailability {
    enum class Kind { systemShortcut, available, unavailable };

    Kind kind = Kind::available;
    // The desktop shortcut's name, for `systemShortcut` only.
    QString name;

    static HotkeyAvailability systemShortcut(const QString& name)
    {
        return {Kind::systemShortcut, name};
    }
    static HotkeyAvailability available() { return {Kind::available, {}}; }
    // Another program or the desktop holds the key.
    static HotkeyAvailability unavailable() { return {Kind::unavailable, {}}; }

    bool operator==(const HotkeyAvailability&) const = default;
};

} // namespace vocapel
