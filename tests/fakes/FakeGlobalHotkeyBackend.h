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

private:
    Handle nextHandle = 1;
};

} // namespace vocapel::test
