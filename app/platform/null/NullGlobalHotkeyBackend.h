#pragma once

#include "platform/GlobalHotkeyBackend.h"

namespace vocapel {

// Stands in where there is no desktop to grab keys on: every key is refused.
class NullGlobalHotkeyBackend final : public GlobalHotkeyBackend {
public:
    std::optional<Handle> registerHotkey(quint32, quint32, quint32) override
    {
        return std::nullopt;
    }
    void unregisterHotkey(Handle) override { }
    void setHandler(Handler) override { }
    bool isKeyFree(quint32, quint32) override { return false; }
    bool grabKeyboard(KeyboardHandler) override { return false; }
    void releaseKeyboard() override { }
    bool isKeyboardGrabbed() const override { return false; }
    bool isInputFocusIn(const QList<quint64>&) override { return false; }
};

} // namespace vocapel
