#include "platform/x11/X11GlobalHotkeyBackend.h"

#include "Hotkeys/HotkeySpec.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11VirtualKeyCodes.h"

#include <QSocketNotifier>
#include <array>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace vocapel {

namespace {

constexpr int heldKeyWatchMs = 50;

// The modifiers a hotkey is made of; the lock modifiers are left out when matching.
constexpr unsigned hotkeyModifierMask = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;
// Caps Lock and Num Lock (Mod2 on the usual keymaps) in every combination.
constexpr std::array<unsigned, 4> lockVariants{0, LockMask, Mod2Mask, LockMask | Mod2Mask};

Display* displayOf(X11Connection& connection)
{
    return static_cast<Display*>(connection.handle());
}

unsigned maskFor(quint32 modifiers)
{
    unsigned mask = 0;
    if (modifiers & HotkeySpec::cmdKey)
        mask |= Mod4Mask;
    if (modifiers & HotkeySpec::optionKey)
        mask |= Mod1Mask;
    if (modifiers & HotkeySpec::controlKey)
        mask |= ControlMask;
    if (modifiers & HotkeySpec::shiftKey)
        mask |= ShiftMask;
    return mask;
}

// The X key code that carries the key's symbol in the current keymap; 0 when none does.
unsigned keycodeFor(Display* display, quint32 keyCode)
{
    auto name = HotkeySpec::mainKey(keyCode);
    if (!name)
        return 0;
    // The table names are X keysym names, but for the function keys' capital "F".
    QByteArray symbolName = name->toLatin1();
    if (symbolName.size() > 1 && symbolName.startsWith('f') && symbolName != "fn")
        symbolName[0] = 'F';
    KeySym symbol = XStringToKeysym(symbolName.constData());
    if (symbol == NoSymbol)
        return 0;
    return XKeysymToKeycode(display, symbol);
}

// The modifier keys: their virtual key code and the flag they set.
struct ModifierKey {
    KeySym left;
    KeySym right;
    quint32 leftCode;
    quint32 rightCode;
    quint64 flag;
};
constexpr std::array<ModifierKey, 4> modifierKeys{{
    {XK_Shift_L, XK_Shift_R, 56, 60, 0x20000},
    {XK_Control_L, XK_Control_R, 59, 62, 0x40000},
    {XK_Alt_L, XK_Alt_R, 58, 61, 0x80000},
    {XK_Super_L, XK_Super_R, 55, 54, 0x100000},
}};

quint64 flagsFor(unsigned state)
{
    quint64 flags = 0;
    if (state & ShiftMask)
        flags |= 0x20000;
    if (state & ControlMask)
        flags |= 0x40000;
    if (state & Mod1Mask)
        flags |= 0x80000;
    if (state & Mod4Mask)
        flags |= 0x100000;
    return flags;
}

bool isDown(const std::array<char, 32>& keymap, unsigned keycode)
{
    return keymap[keycode / 8] & (1 << (keycode % 8));
}

} // namespace

X11GlobalHotkeyBackend::X11GlobalHotkeyBackend(X11Connection& connection)
    : m_connection(connection)
{
    Display* display = displayOf(connection);
    // Held keys then repeat as presses alone instead of release-press pairs.
    Bool supported = False;
    m_detectableAutoRepeat = XkbSetDetectableAutoRepeat(display, True, &supported) && supported;
    XFlush(display);

    m_notifier
        = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    connection.setEventsQueuedHook([this] { readEvents(); });

    m_heldKeyWatch.setInterval(heldKeyWatchMs);
    QObject::connect(&m_heldKeyWatch, &QTimer::timeout, [this] { watchHeldKeys(); });
}

X11GlobalHotkeyBackend::~X11GlobalHotkeyBackend()
{
    m_connection.setEventsQueuedHook({});
    releaseKeyboard();
    m_notifier.reset();
    for (const Grab& grab : m_grabs)
        ungrab(grab);
    XFlush(displayOf(m_connection));
}

std::optional<GlobalHotkeyBackend::Handle> X11GlobalHotkeyBackend::registerHotkey(
    quint32 keyCode, quint32 modifiers, quint32 id)
{
    Display* display = displayOf(m_connection);
    unsigned keycode = keycodeFor(display, keyCode);
    if (keycode == 0)
        return std::nullopt;
    Grab grab{m_nextHandle++, id, keycode, maskFor(modifiers)};

    bool grabbed = false;
    {
        // A key that another client grabbed first is refused with BadAccess.
        X11Connection::ErrorTrap trap(m_connection);
        for (unsigned lock : lockVariants) {
            XGrabKey(display, int(keycode), grab.mask | lock, DefaultRootWindow(display), False,
                GrabModeAsync, GrabModeAsync);
        }
        grabbed = trap.sync();
        if (!grabbed)
            ungrab(grab); // the variants that did succeed
    }
    if (!grabbed)
        return std::nullopt;
    m_grabs.append(grab);
    return grab.handle;
}

void X11GlobalHotkeyBackend::unregisterHotkey(Handle handle)
{
    for (qsizetype i = 0; i < m_grabs.size(); ++i) {
        if (m_grabs[i].handle == handle) {
            Grab grab = m_grabs.takeAt(i);
            X11Connection::ErrorTrap trap(m_connection);
            ungrab(grab);
            return;
        }
    }
}

void X11GlobalHotkeyBackend::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

bool X11GlobalHotkeyBackend::isKeyFree(quint32 keyCode, quint32 modifiers)
{
    // On our own connection a grab of a key we hold succeeds, and its ungrab would drop
    // our real grab: try on a connection of its own, where our grab gives BadAccess.
    std::unique_ptr<X11Connection> trial
        = X11Connection::open(QString::fromLatin1(DisplayString(displayOf(m_connection))));
    if (!trial)
        return false;
    Display* display = displayOf(*trial);
    unsigned keycode = keycodeFor(display, keyCode);
    if (keycode == 0)
        return false;
    X11Connection::ErrorTrap trap(*trial);
    XGrabKey(display, int(keycode), maskFor(modifiers), DefaultRootWindow(display), False,
        GrabModeAsync, GrabModeAsync);
    const bool free = trap.sync();
    XUngrabKey(display, int(keycode), maskFor(modifiers), DefaultRootWindow(display));
    trap.sync();
    return free;
}

bool X11GlobalHotkeyBackend::grabKeyboard(KeyboardHandler handler)
{
    releaseKeyboard();
    m_keyboardHandler = std::move(handler);
    if (!takeKeyboard()) {
        m_keyboardHandler = {};
        return false;
    }
    // The paste service releases the keyboard to post its keys: take it back after.
    m_connection.setKeyboardReleasedHook([this] {
        if (m_keyboardGrabbed && !takeKeyboard())
            m_keyboardGrabbed = false;
    });
    return true;
}

bool X11GlobalHotkeyBackend::grabKeyboardBesideHotkeys(KeyboardHandler handler)
{
    const bool grabbed = grabKeyboard(std::move(handler));
    m_hotkeysFirst = grabbed;
    return grabbed;
}

bool X11GlobalHotkeyBackend::isHotkeyEvent(void* rawEvent) const
{
    const XKeyEvent& key = static_cast<XEvent*>(rawEvent)->xkey;
    if (m_down.contains(key.keycode))
        return true;
    if (key.type != KeyPress)
        return false;
    for (const Grab& grab : m_grabs) {
        if (grab.keycode == key.keycode && grab.mask == (key.state & hotkeyModifierMask))
            return true;
    }
    return false;
}

bool X11GlobalHotkeyBackend::takeKeyboard()
{
    Display* display = displayOf(m_connection);
    int status = GrabNotViewable;
    {
        X11Connection::ErrorTrap trap(m_connection);
        status = XGrabKeyboard(
            display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        trap.sync();
    }
    m_keyboardGrabbed = status == GrabSuccess;
    return m_keyboardGrabbed;
}

void X11GlobalHotkeyBackend::releaseKeyboard()
{
    m_connection.setKeyboardReleasedHook({});
    m_keyboardHandler = {};
    m_hotkeysFirst = false;
    if (!m_keyboardGrabbed)
        return;
    m_keyboardGrabbed = false;
    X11Connection::ErrorTrap trap(m_connection);
    XUngrabKeyboard(displayOf(m_connection), CurrentTime);
    trap.sync();
}

bool X11GlobalHotkeyBackend::isInputFocusIn(const QList<quint64>& windows)
{
    Display* display = displayOf(m_connection);
    X11Connection::ErrorTrap trap(m_connection);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    const Window root = DefaultRootWindow(display);
    // The focus may sit on a child of one of our windows, or ours inside a frame.
    while (focus != None && focus != PointerRoot && focus != root) {
        if (windows.contains(quint64(focus)))
            return true;
        Window rootReturn = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, focus, &rootReturn, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        focus = parent;
    }
    return false;
}

void X11GlobalHotkeyBackend::handleKeyboardEvent(void* rawEvent)
{
    const XKeyEvent& key = static_cast<XEvent*>(rawEvent)->xkey;
    const bool press = key.type == KeyPress;
    const KeySym symbol = XkbKeycodeToKeysym(key.display, KeyCode(key.keycode), 0, 0);
    const quint64 before = flagsFor(key.state);
    for (const ModifierKey& modifier : modifierKeys) {
        if (symbol != modifier.left && symbol != modifier.right)
            continue;
        // The event's state is the one before it; the handler wants the one after.
        const quint64 after = press ? (before | modifier.flag) : (before & ~modifier.flag);
        const quint32 code = symbol == modifier.left ? modifier.leftCode : modifier.rightCode;
        KeyboardHandler handler = m_keyboardHandler;
        handler(12, code, after);
        return;
    }
    if (!press)
        return;
    KeyboardHandler handler = m_keyboardHandler;
    handler(10, virtualKeyCodeForKeysym(symbol), before);
}

void X11GlobalHotkeyBackend::ungrab(const Grab& grab)
{
    Display* display = displayOf(m_connection);
    for (unsigned lock : lockVariants)
        XUngrabKey(display, int(grab.keycode), grab.mask | lock, DefaultRootWindow(display));
}

void X11GlobalHotkeyBackend::readEvents()
{
    if (m_reading)
        return;
    m_reading = true;
    Display* display = displayOf(m_connection);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        handleEvent(&event);
    }
    m_reading = false;
}

void X11GlobalHotkeyBackend::handleEvent(void* rawEvent)
{
    auto& event = *static_cast<XEvent*>(rawEvent);
    if (event.type != KeyPress && event.type != KeyRelease)
        return;
    const XKeyEvent& key = event.xkey;
    if (m_keyboardGrabbed && m_keyboardHandler && !(m_hotkeysFirst && isHotkeyEvent(rawEvent))) {
        handleKeyboardEvent(rawEvent);
        return;
    }

    if (event.type == KeyPress) {
        // A repeat of a held key, or a key that is not ours (while our grab is active,
        // every key comes here).
        if (m_down.contains(key.keycode))
            return;
        for (const Grab& grab : std::as_const(m_grabs)) {
            if (grab.keycode == key.keycode && grab.mask == (key.state & hotkeyModifierMask)) {
                m_down.insert(key.keycode, grab.id);
                m_heldKeyWatch.start();
                deliver(EventKind::pressed, grab.id);
                return;
            }
        }
        return;
    }

    // Without detectable auto-repeat a held key repeats as a release immediately followed
    // by a press with the same time.
    if (!m_detectableAutoRepeat && XEventsQueued(key.display, QueuedAfterReading) > 0) {
        XEvent next;
        XPeekEvent(key.display, &next);
        if (next.type == KeyPress && next.xkey.keycode == key.keycode
            && next.xkey.time == key.time) {
            XNextEvent(key.display, &next);
            return;
        }
    }
    auto down = m_down.constFind(key.keycode);
    if (down == m_down.constEnd())
        return;
    quint32 id = *down;
    m_down.erase(down);
    deliver(EventKind::released, id);
}

void X11GlobalHotkeyBackend::deliver(EventKind kind, quint32 id)
{
    if (m_handler)
        m_handler(kind, id);
}

// The grab that a hotkey's press activates ends early when the paste service releases
// the keyboard to post its keys; from then on the key's release goes to the focused
// window, not to us. So while a registered key is down, ask the server which keys are
// down and report a release we did not see.
void X11GlobalHotkeyBackend::watchHeldKeys()
{
    if (m_down.isEmpty()) {
        m_heldKeyWatch.stop();
        return;
    }
    std::array<char, 32> keymap{};
    XQueryKeymap(displayOf(m_connection), keymap.data());
    // A release delivered before the server answered now waits in the queue: take it first.
    readEvents();
    const QList<unsigned> keycodes = m_down.keys();
    for (unsigned keycode : keycodes) {
        auto down = m_down.constFind(keycode);
        if (down == m_down.constEnd() || isDown(keymap, keycode))
            continue;
        quint32 id = *down;
        m_down.erase(down);
        deliver(EventKind::released, id);
    }
    if (m_down.isEmpty())
        m_heldKeyWatch.stop();
}

} // namespace vocapel
