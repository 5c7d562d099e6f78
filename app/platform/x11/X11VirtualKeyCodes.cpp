#include "platform/x11/X11VirtualKeyCodes.h"

#include "Hotkeys/HotkeySpec.h"

#include <QString>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace vocapel {

namespace {

// Keys that are no hotkey but that a capture must tell apart.
constexpr quint32 escapeKeyCode = 53;
constexpr quint32 returnKeyCode = 36;
constexpr quint32 noKeyCode = 0xFFFF;

} // namespace

quint32 virtualKeyCodeForKeysym(unsigned long symbol)
{
    if (symbol == XK_Escape)
        return escapeKeyCode;
    if (symbol == XK_Return || symbol == XK_KP_Enter)
        return returnKeyCode;
    const char* name = XKeysymToString(symbol);
    if (!name)
        return noKeyCode;
    const QString lowered = QString::fromLatin1(name).toLower();
    if (lowered == QLatin1String("fn"))
        return noKeyCode;
    try {
        const HotkeySpec spec = HotkeySpec::parse(lowered);
        if (spec.modifiers == 0)
            return spec.keyCode;
    } catch (const std::exception&) {
    }
    return noKeyCode;
}

} // namespace vocapel
