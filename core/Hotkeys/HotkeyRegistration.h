#pragma once

#include "Hotkeys/HotkeyAssignment.h"

#include <functional>

namespace vocapel {

// A hotkey to register and what its press and release do.
struct HotkeyRegistration {
    HotkeyAssignment assignment;
    std::function<void()> pressed;
    std::function<void()> released;
};

} // namespace vocapel
