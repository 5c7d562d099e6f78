#pragma once

#include "Hotkeys/Fn/FnHotkeyEvent.h"

#include <QList>
#include <QtGlobal>

namespace vocapel {

// Follows one fn press through the modifier-flag changes the keyboard reports.
struct FnKeyState {
    static constexpr quint16 fnKeyCode = 63;
    // Modifier flags of a key event: fn, and shift, control, option and command.
    static constexpr quint64 functionFlag = 1u << 23;
    static constexpr quint64 otherModifierMask = 0x1E0000;

    bool isPressed = false; // fn is down and was seen going down
    bool chordPressed = false; // another key or modifier joined this press

    // One flags change; gives at most two events, in order (fn pressed while shift is
    // already held gives `pressed` then `chordDetected`).
    QList<FnHotkeyEvent> flagsChanged(quint16 keyCode, bool function, bool otherModifiers);
    // Another key went down; a chord when fn is held alone so far.
    QList<FnHotkeyEvent> keyDown();

    bool operator==(const FnKeyState&) const = default;
};

} // namespace vocapel
