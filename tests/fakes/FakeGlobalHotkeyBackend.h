#pragma once

#include "platform/GlobalHotkeyBackend.h"

#include <QList>
#include <QSet>

namespace vocapel::test {

// A hotkey backend that registers in memory, refuses the key codes it is told to, and
// delivers events when the test fires them.
class FakeGlobalHotkeyBackend final : public GlobalHotkeyBackend {
public:
    struct Registered {
        Handle handle;
        quint32 keyCode;
        quint32 modifiers;
        quint32 id;
    };

    std::optional<Handle> registerHotkey(quint32 keyCode, quint32 modifiers, quint32 id) override
    {
        ++registerCalls;
        if (refusedKeyCodes.contains(keyCode))
            return std::nullopt;
        registered.append({nextHandle, keyCode, modifiers, id});
        return nextHandle++;
    }

    void unregisterHotkey(Handle handle) override
    {
        registered.removeIf([handle](const Registered& r) { return r.handle == handle; });
    }

    void setHandler(Handler newHandler) override { handler = std::move(newHandler); }
    // Free unless refused or registered here under any id.
    bool isKeyFree(quint32 keyCode, quint32 modifiers) override
    {
        trialKeys.append({keyCode, modifiers});
        if (refusedKeyCodes.contains(keyCode))
            return false;
        for (const Registered& r : registered) {
            if (r.keyCode == keyCode && r.modifiers == modifiers)
                return false;
        }
        return true;
    }
    bool grabKeyboard(KeyboardHandler newHandler) override
    {
        if (keyboardRefused)
            return false;
        keyboardHandler = std::move(newHandler);
        return true;
    }
    void releaseKeyboard() override { keyboardHandler = {}; }
    bool isKeyboardGrabbed() const override { return bool(keyboardHandler); }
    bool isInputFocusIn(const QList<quint64>&) override { return inputFocusOurs; }

    // Delivers an event as the platform would, whether or not the id is registered.
    void fire(EventKind kind, quint32 id)
    {
        if (handler)
            handler(kind, id);
    }

    QList<quint32> registeredIds() const
    {
        QList<quint32> ids;
        for (const Registered& r : registered)
            ids.append(r.id);
        return ids;
    }

    QSet<quint32> refusedKeyCodes;
    QList<Registered> registered;
    int registerCalls = 0;
    Handler handler;
    QList<std::pair<quint32, quint32>> trialKeys;
    bool keyboardRefused = false;
    bool inputFocusOurs = true;
    KeyboardHandler keyboardHandler;

private:
    Handle nextHandle = 1;
};

} // namespace vocapel::test
