#pragma once

namespace vocapel {

// Registers the global hotkeys with the operating system.
class HotkeyManaging {
public:
    virtual ~HotkeyManaging() = default;
};

} // namespace vocapel
