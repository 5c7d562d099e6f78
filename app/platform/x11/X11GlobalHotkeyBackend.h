#pragma once

#include "platform/GlobalHotkeyBackend.h"

#include <QHash>
#include <QList>
#include <QTimer>
#include <memory>

class QSocketNotifier;

namespace vocapel {

class X11Connection;

// Global hotkeys as passive key grabs on the root window, read from the program's own X
// connection. "cmd" is Super (Mod4), "opt" Alt (Mod1); each key is grabbed also with Caps
// Lock, Num Lock and both, so that a lock does not disable it.
class X11GlobalHotkeyBackend final : public GlobalHotkeyBackend {
public:
    // `connection` must outlive the backend.
    explicit X11GlobalHotkeyBackend(X11Connection& connection);
    ~X11GlobalHotkeyBackend() override;

    std::optional<Handle> registerHotkey(quint32 keyCode, quint32 modifiers, quint32 id) override;
    void unregisterHotkey(Handle handle) override;
    void setHandler(Handler handler) override;
    bool isKeyFree(quint32 keyCode, quint32 modifiers) override;
    bool grabKeyboard(KeyboardHandler handler) override;
    bool grabKeyboardBesideHotkeys(KeyboardHandler handler) override;
    void releaseKeyboard() override;
    bool isKeyboardGrabbed() const override { return m_keyboardGrabbed; }
    bool isInputFocusIn(const QList<quint64>& windows) override;

private:
    struct Grab {
        Handle handle;
        quint32 id;
        unsigned keycode;
        unsigned mask;
    };

    void ungrab(const Grab& grab);
    // Handles every event the connection has, read or buffered.
    void readEvents();
    void handleEvent(void* event);
    void deliver(EventKind kind, quint32 id);
    void watchHeldKeys();
    bool takeKeyboard();
    void handleKeyboardEvent(void* event);
    // Whether the key event belongs to a registered hotkey (a press of one, or the release
    // of one that is down).
    bool isHotkeyEvent(void* event) const;

    X11Connection& m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QList<Grab> m_grabs;
    Handle m_nextHandle = 1;
    // Registered keys that are down, by X key code, with their hotkey ids.
    QHash<unsigned, quint32> m_down;
    // While a registered key is down its release may never reach us (see watchHeldKeys).
    QTimer m_heldKeyWatch;
    bool m_detectableAutoRepeat = false;
    bool m_reading = false;
    Handler m_handler;
    KeyboardHandler m_keyboardHandler;
    bool m_keyboardGrabbed = false;
    // The grab leaves registered hotkeys to the hotkey handler.
    bool m_hotkeysFirst = false;
};

} // namespace vocapel
