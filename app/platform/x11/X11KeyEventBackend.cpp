#include "platform/x11/X11KeyEventBackend.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/X11FocusedWindow.h"
#include "platform/x11/X11PasteKeys.h"
#include "platform/x11/X11PrimarySelection.h"

#include <QClipboard>
#include <QGuiApplication>

#include <array>
#include <set>
#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace vocapel {

namespace {

// Modifier keysyms first, the key last.
using Chord = std::vector<KeySym>;

Chord chordFor(PasteChord chord)
{
    switch (chord) {
    case PasteChord::controlV:
        return {XK_Control_L, XK_v};
    case PasteChord::controlShiftV:
        return {XK_Control_L, XK_Shift_L, XK_v};
    case PasteChord::shiftInsert:
        return {XK_Shift_L, XK_Insert};
    }
    return {};
}

Chord chordFor(CopyChord chord)
{
    switch (chord) {
    case CopyChord::controlC:
        return {XK_Control_L, XK_c};
    case CopyChord::controlShiftC:
        return {XK_Control_L, XK_Shift_L, XK_c};
    case CopyChord::none:
        break;
    }
    return {};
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

bool postChord(X11Connection& connection, const Chord& chord)
{
    auto* display = static_cast<Display*>(connection.handle());
    std::vector<KeyCode> codes;
    for (KeySym symbol : chord) {
        KeyCode code = XKeysymToKeycode(display, symbol);
        if (code == 0)
            return false;
        codes.push_back(code);
    }
    if (codes.empty())
        return false;

    bool posted = false;
    {
        X11Connection::ErrorTrap trap(connection);
        // A hotkey's passive grab turns active while its key is down (an edit recording
        // captures the selection at the key press); until it ends, every key event, ours
        // included, goes to this connection instead of the focused window.
        XUngrabKeyboard(display, CurrentTime);
        releaseHeldModifiers(display);
        for (KeyCode code : codes)
            XTestFakeKeyEvent(display, code, True, CurrentTime);
        for (auto code = codes.rbegin(); code != codes.rend(); ++code)
            XTestFakeKeyEvent(display, *code, False, CurrentTime);
        posted = trap.sync();
    }
    connection.keyboardReleased();
    return posted;
}

} // namespace

X11KeyEventBackend::X11KeyEventBackend(X11Connection& connection, LogSink log)
    : m_connection(connection)
    , m_hasXTest(connection.hasExtension("XTEST"))
    , m_log(std::move(log))
{
}

bool X11KeyEventBackend::postCommandKey(CommandKey key)
{
    if (!m_hasXTest)
        return false;
    switch (key) {
    case CommandKey::v:
        return paste();
    case CommandKey::c:
        return copy();
    }
    return false;
}

bool X11KeyEventBackend::paste()
{
    const PasteKeys keys = pasteKeysForClass(focusedWindowClass(m_connection));
    // The clipboard holds the text to paste. Read only while this program owns it: then
    // nobody else has to be asked, and nobody can keep us waiting.
    QClipboard* clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    if (keys.paste == PasteChord::shiftInsert && clipboard && clipboard->ownsClipboard())
        X11PrimarySelection::write(clipboard->text(QClipboard::Clipboard));
    return postChord(m_connection, chordFor(keys.paste));
}

bool X11KeyEventBackend::copy()
{
    const auto windowClass = focusedWindowClass(m_connection);
    const PasteKeys keys = pasteKeysForClass(windowClass);
    if (keys.copy != CopyChord::none)
        return postChord(m_connection, chordFor(keys.copy));
    // Control+C would interrupt the program running in a terminal, and a window of
    // unknown class may be one.
    if (!windowClass && m_log)
        m_log(QStringLiteral("capture: focused class unknown; reading primary selection"));
    return copyPrimaryToClipboard();
}

// Does what a copy key would have done: the selection ends up on the clipboard.
bool X11KeyEventBackend::copyPrimaryToClipboard()
{
    if (!qGuiApp)
        return false;
    if (auto text = X11PrimarySelection::read(m_connection, selectionTimeoutMs))
        QGuiApplication::clipboard()->setText(*text, QClipboard::Clipboard);
    return true;
}

} // namespace vocapel
