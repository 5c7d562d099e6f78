#include "platform/x11/X11KeyEventBackend.h"

#include "platform/x11/X11Connection.h"

#include <array>
#include <set>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vocapel {

namespace {

KeySym keysymFor(CommandKey key)
{
    switch (key) {
    case CommandKey::c:
        return XK_c;
    case CommandKey::v:
        return XK_v;
    }
    return NoSymbol;
}

// XTest events carry the modifiers of the keys that are down at that moment, so a
// modifier the user still holds (the hotkey's, typically) would turn Control+V into
// another chord. Release every modifier key that is down first.
void releaseHeldModifiers(Display* display)
{
    std::array<char, 32> down{};
    XQueryKeymap(display, down.data());
    XModifierKeymap* map = XGetModifierMapping(display);
    if (!map)
        return;
    std::set<KeyCode> released;
    for (int i = 0; i < 8 * map->max_keypermod; ++i) {
        KeyCode code = map->modifiermap[i];
        if (code == 0 || released.count(code))
            continue;
        if (down[code / 8] & (1 << (code % 8))) {
            XTestFakeKeyEvent(display, code, False, CurrentTime);
            released.insert(code);
        }
    }
    XFreeModifiermap(map);
}

} // namespace

X11KeyEventBackend::X11KeyEventBackend(X11Connection& connection)
    : m_connection(connection)
    , m_hasXTest(connection.hasExtension("XTEST"))
{
}

bool X11KeyEventBackend::postCommandKey(CommandKey key)
{
    if (!m_hasXTest)
        return false;
    auto* display = static_cast<Display*>(m_connection.handle());
    KeyCode code = XKeysymToKeycode(display, keysymFor(key));
    KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    if (code == 0 || control == 0)
        return false;

    X11Connection::ErrorTrap trap(m_connection);
    // A hotkey's passive grab turns active while its key is down (an edit recording
    // captures the selection at the key press); until it ends, every key event, ours
    // included, goes to this connection instead of the focused window.
    XUngrabKeyboard(display, CurrentTime);
    releaseHeldModifiers(display);
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    return trap.sync();
}

} // namespace vocapel
