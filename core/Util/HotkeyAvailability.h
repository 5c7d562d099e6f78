#pragma once

namespace vocapel {

// Whether a captured hotkey can be registered, as the settings page shows it.
struct HotkeyAvailability {
    bool operator==(const HotkeyAvailability&) const = default;
};

} // namespace vocapel
