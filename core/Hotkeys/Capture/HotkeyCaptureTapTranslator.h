#pragma once

#include "Hotkeys/Capture/HotkeyCaptureTapEvent.h"

#include <QtGlobal>
#include <optional>

namespace vocapel {

// Turns a raw keyboard event of the capture's event source into a capture event.
namespace HotkeyCaptureTapTranslator {

// Event types and modifier flags as the event source reports them.
constexpr quint32 keyDownType = 10;
constexpr quint32 flagsChangedType = 12;
constexpr quint64 shiftFlag = 0x20000;
constexpr quint64 controlFlag = 0x40000;
constexpr quint64 optionFlag = 0x80000;
constexpr quint64 commandFlag = 0x100000;
constexpr quint64 functionFlag = 0x800000;

// None for other event types and for a flags change whose key code does not fit 16 bits.
std::optional<HotkeyCaptureTapEvent> translate(quint32 type, quint32 keyCode, quint64 flags);

} // namespace HotkeyCaptureTapTranslator

} // namespace vocapel
