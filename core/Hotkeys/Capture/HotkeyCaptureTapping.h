#pragma once

#include "Hotkeys/Capture/HotkeyCaptureTapEvent.h"

#include <functional>

namespace vocapel {

// Sees every key event of the desktop while the settings page captures a new hotkey.
class HotkeyCaptureTapping {
public:
    // Returns true to swallow the event.
    using Handler = std::function<bool(const HotkeyCaptureTapEvent&)>;

    virtual ~HotkeyCaptureTapping() = default;

    // Stops a running tap first. False when no tap could be started.
    virtual bool start(Handler handler) = 0;
    // Idempotent.
    virtual void stop() = 0;
};

} // namespace vocapel
