#pragma once

#include <QList>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace vocapel {

// Keys grabbed for the whole desktop: their presses and releases reach this program
// whichever window has the focus. Main thread only.
class GlobalHotkeyBackend {
public:
    enum class EventKind { pressed, released };
    // Identifies one registered hotkey for unregistering.
    using Handle = quint64;
    // Receives the events of registered hotkeys by their ids. It runs while the backend
    // reads its events, so it must only hand the work on.
    using Handler = std::function<void(EventKind kind, quint32 id)>;

    virtual ~GlobalHotkeyBackend() = default;

    // Registers the key (virtual key code of the ANSI layout and modifier bits, as
    // HotkeySpec holds them) under `id`. None when the key is refused: another program
    // holds it, this keyboard has no such key, or there is no desktop to register with.
    // One press gives one `pressed` however long the key is held, and its release one
    // `released`.
    virtual std::optional<Handle> registerHotkey(quint32 keyCode, quint32 modifiers, quint32 id)
        = 0;
    // An unknown handle is ignored.
    virtual void unregisterHotkey(Handle handle) = 0;
    // Replaces the handler; an empty one drops the events.
    virtual void setHandler(Handler handler) = 0;

    // Whether another program would let us register the key now: a registration made and
    // undone at once, from outside this program's own registrations, so that a key we
    // hold ourselves counts as taken.
    virtual bool isKeyFree(quint32 keyCode, quint32 modifiers) = 0;

    // Receives every key event of the desktop while the keyboard is grabbed: the event
    // type (10 key down, 12 modifier change), the virtual key code and the modifier flags
    // after the event (shift 0x20000, control 0x40000, option 0x80000, command 0x100000).
    using KeyboardHandler = std::function<void(quint32 type, quint32 keyCode, quint64 flags)>;
    // Takes the whole keyboard: no other program sees a key until `releaseKeyboard`.
    // False when another program holds it.
    virtual bool grabKeyboard(KeyboardHandler handler) = 0;
    // As grabKeyboard, but the presses and releases of registered hotkeys still go to the
    // hotkey handler instead of `handler`.
    virtual bool grabKeyboardBesideHotkeys(KeyboardHandler handler)
    {
        return grabKeyboard(std::move(handler));
    }
    // Idempotent.
    virtual void releaseKeyboard() = 0;
    // Whether the grab taken by `grabKeyboard` still holds.
    virtual bool isKeyboardGrabbed() const = 0;
    // Whether the desktop's input focus is inside one of `windows` (native window ids).
    virtual bool isInputFocusIn(const QList<quint64>& windows) = 0;
};

} // namespace vocapel
