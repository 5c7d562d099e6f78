#include "Hotkeys/HotkeyCaptureKeyEvent.h"

#include "Hotkeys/HotkeySpec.h"
#include "platform/x11/X11VirtualKeyCodes.h"

#include <QKeyEvent>

namespace vocapel {

HotkeyCaptureInput hotkeyCaptureInput(const QKeyEvent& event)
{
    quint32 modifiers = 0;
    const Qt::KeyboardModifiers held = event.modifiers();
    if (held & Qt::MetaModifier)
        modifiers |= HotkeySpec::cmdKey;
    if (held & Qt::AltModifier)
        modifiers |= HotkeySpec::optionKey;
    if (held & Qt::ControlModifier)
        modifiers |= HotkeySpec::controlKey;
    if (held & Qt::ShiftModifier)
        modifiers |= HotkeySpec::shiftKey;
    // The window system's keysym ("D" with Shift held); the table is by lower-case name.
    return {virtualKeyCodeForKeysym(event.nativeVirtualKey()), modifiers};
}

} // namespace vocapel
