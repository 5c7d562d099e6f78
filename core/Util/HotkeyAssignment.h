#pragma once

#include "Util/HotkeyRegistrationTarget.h"
#include "Util/HotkeySpec.h"

namespace vocapel {

// One configured hotkey: what it triggers and its parsed key.
struct HotkeyAssignment {
    HotkeyRegistrationTarget target;
    HotkeySpec spec;

    bool operator==(const HotkeyAssignment&) const = default;
};

} // namespace vocapel
