#pragma once

#include "Hotkeys/HotkeyRegistration.h"

#include <QList>

namespace vocapel {

// Global hotkeys: keys that reach the program whatever application has the focus.
class HotkeyManaging {
public:
    virtual ~HotkeyManaging() = default;

    // (`register` is a C++ keyword.) Replaces every registered hotkey by `registrations` (each
    // target at most once). All or nothing: when a key is refused, throws HotkeyRegistrationError
    // naming the refused keys, and none of the registrations is left registered.
    virtual void registerAll(const QList<HotkeyRegistration>& registrations) = 0;
    virtual void unregisterAll() = 0;
};

} // namespace vocapel
