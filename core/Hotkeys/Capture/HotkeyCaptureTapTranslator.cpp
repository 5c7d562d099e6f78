#include "Hotkeys/Capture/HotkeyCaptureTapTranslator.h"

#include "Hotkeys/HotkeySpec.h"

namespace vocapel::HotkeyCaptureTapTranslator {

std::optional<HotkeyCaptureTapEvent> translate(quint32 type, quint32 keyCode, quint64 flags)
{
    quint32 modifiers = 0;
    if (flags & commandFlag)
        modifiers |= HotkeySpec::cmdKey;
    if (flags & optionFlag)
        modifiers |= HotkeySpec::optionKey;
    if (flags & controlFlag)
        modifiers |= HotkeySpec::controlKey;
    if (flags & shiftFlag)
        modifiers |= HotkeySpec::shiftKey;

    if (type == keyDownType)
        return HotkeyCaptureTapEvent::keyDown({keyCode, modifiers});
    if (type == flagsChangedType) {
        if (keyCode > 0xFFFF)
            return std::nullopt;
        return HotkeyCaptureTapEvent::flagsChanged(
            quint16(keyCode), (flags & functionFlag) != 0, modifiers != 0);
    }
    return std::nullopt;
}

} // namespace vocapel::HotkeyCaptureTapTranslator
