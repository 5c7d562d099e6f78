#pragma once

namespace vocapel {

// One hotkey registered with the operating system.
struct HotkeyRegistration {
    bool operator==(const HotkeyRegistration&) const = default;
};

} // namespace vocapel
