#include "FnKeyState.h"

namespace vocapel {

QList<FnHotkeyEvent> FnKeyState::flagsChanged(quint16 keyCode, bool function, bool otherModifiers)
{
    QList<FnHotkeyEvent> events;
    if (keyCode == fnKeyCode && function && !isPressed) {
        isPressed = true;
        chordPressed = false;
        events.append(FnHotkeyEvent::pressed());
    }
    if (otherModifiers && isPressed && !chordPressed) {
        chordPressed = true;
        events.append(FnHotkeyEvent::chordDetected());
    }
    if (keyCode == fnKeyCode && !function && isPressed) {
        events.append(FnHotkeyEvent::released(!chordPressed));
        isPressed = false;
        chordPressed = false;
    }
    return events;
}

QList<FnHotkeyEvent> FnKeyState::keyDown()
{
    if (!isPressed || chordPressed)
        return {};
    chordPressed = true;
    return {FnHotkeyEvent::chordDetected()};
}

} // namespace vocapel
