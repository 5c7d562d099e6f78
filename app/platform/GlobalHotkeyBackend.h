#pragma once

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
};

} // namespace vocapel
