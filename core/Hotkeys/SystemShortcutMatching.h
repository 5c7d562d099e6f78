#pragma once

#include "Hotkeys/HotkeySpec.h"

#include <QString>
#include <optional>

namespace vocapel {

// The desktop's own shortcuts, which a hotkey must not take.
class SystemShortcutMatching {
public:
    virtual ~SystemShortcutMatching() = default;
    // The system shortcut `spec` collides with; none when it is free.
    virtual std::optional<QString> match(const HotkeySpec& spec) const = 0;
};

} // namespace vocapel
