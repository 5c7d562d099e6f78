#pragma once

#include "Hotkeys/HotkeyTargetCases.h"

namespace vocapel {

// Which hotkey field of the settings is meant: the one being captured, checked or reset.
struct HotkeyCaptureTarget : HotkeyTargetCases<HotkeyCaptureTarget> { };

} // namespace vocapel

template <> struct std::hash<vocapel::HotkeyCaptureTarget> {
    size_t operator()(const vocapel::HotkeyCaptureTarget& target) const { return qHash(target); }
};
