#pragma once

#include <QtGlobal>

namespace vocapel {

// One key press during a capture: the virtual key code and the hotkey modifier bits of
// HotkeySpec.
struct HotkeyCaptureInput {
    quint32 keyCode = 0;
    quint32 modifiers = 0;

    bool operator==(const HotkeyCaptureInput&) const = default;
};

} // namespace vocapel
