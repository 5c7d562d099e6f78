#pragma once

#include "Hotkeys/HotkeyRegistrationTarget.h"

#include <QList>
#include <QString>

namespace vocapel {

// One key that several hotkey fields name: equal key code and modifiers, whatever their
// texts say. Only one of them could hold it, so settings that share a key are not saved.
struct HotkeySharedKey {
    // The key as every text shows it.
    QString display;
    // The fields that name it, two or more, in registration order.
    QList<HotkeyRegistrationTarget> targets;

    bool operator==(const HotkeySharedKey&) const = default;

    // The fields by their names and the key: "『音声入力キー』と『編集キー』（Alt+Shift+Space）".
    QString described() const;
    // The warning beside `target`'s field, naming the other fields that hold its key.
    QString fieldWarning(HotkeyRegistrationTarget target) const;
};

} // namespace vocapel
