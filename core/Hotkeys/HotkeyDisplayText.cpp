#include "Hotkeys/HotkeyDisplayText.h"

#include "Hotkeys/HotkeyParseError.h"
#include "Hotkeys/HotkeySpec.h"

namespace vocapel::HotkeyDisplayText {

QString of(const QString& configured)
{
    try {
        return HotkeySpec::parse(configured).displayName();
    } catch (const HotkeyParseError&) {
        return configured.toUpper();
    }
}

} // namespace vocapel::HotkeyDisplayText
