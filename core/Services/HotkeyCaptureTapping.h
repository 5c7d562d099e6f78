#pragma once

namespace vocapel {

// Sees every key event while the settings page captures a new hotkey.
class HotkeyCaptureTapping {
public:
    virtual ~HotkeyCaptureTapping() = default;
};

} // namespace vocapel
