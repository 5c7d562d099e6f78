#pragma once

#include "Hotkeys/HotkeyRegistrationTarget.h"

#include <QString>
#include <optional>

namespace vocapel {

// One hotkey that cannot be used: its field, the key as the user sees it, and the name of
// the system shortcut that already has it (none when it was refused for another reason).
struct HotkeySaveFailure {
    HotkeyRegistrationTarget target;
    QString display;
    std::optional<QString> systemName;

    bool operator==(const HotkeySaveFailure&) const = default;
};

} // namespace vocapel
