#pragma once

#include "Hotkeys/HotkeyRegistrationTarget.h"
#include "Hotkeys/HotkeySpec.h"

namespace vocapel {

// One configured hotkey: what it triggers and its parsed key.
struct HotkeyAssignment {
    HotkeyRegistrationTarget target;
    HotkeySpec spec;

    bool operator==(const HotkeyAssignment&) const = default;
};

} // namespace vocapel
