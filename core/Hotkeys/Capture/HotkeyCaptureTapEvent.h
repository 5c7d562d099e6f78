#pragma once

#include "Hotkeys/Capture/HotkeyCaptureInput.h"

#include <QtGlobal>

namespace vocapel {

// One keyboard event seen while a hotkey is captured: a key press, or a change of the
// held modifiers.
struct HotkeyCaptureTapEvent {
    enum class Kind { keyDown, flagsChanged };

    Kind kind = Kind::keyDown;
    HotkeyCaptureInput input; // keyDown
    quint16 keyCode = 0; // flagsChanged: the modifier key that changed
    bool function = false; // flagsChanged: fn is down
    bool otherModifiers = false; // flagsChanged: command, option, control or shift is down

    static HotkeyCaptureTapEvent keyDown(HotkeyCaptureInput input)
    {
        HotkeyCaptureTapEvent event;
        event.input = input;
        return event;
    }
    static HotkeyCaptureTapEvent flagsChanged(quint16 keyCode, bool function, bool otherModifiers)
    {
        HotkeyCaptureTapEvent event;
        event.kind = Kind::flagsChanged;
        event.keyCode = keyCode;
        event.function = function;
        event.otherModifiers = otherModifiers;
        return event;
    }

    bool operator==(const HotkeyCaptureTapEvent&) const = default;
};

} // namespace vocapel
