#pragma once

namespace vocapel {

// A parsed hotkey text.
struct HotkeySpec {
    bool operator==(const HotkeySpec&) const = default;
};

} // namespace vocapel
