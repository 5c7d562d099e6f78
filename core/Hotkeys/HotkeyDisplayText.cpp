#include "Hotkeys/HotkeyDisplayText.h"

#include "Hotkeys/HotkeyParseError.h"
#include "Hotkeys/HotkeySpec.h"

namespace vocapel::HotkeyDisplayText {

QString of(const QString& configured)
{
    try {
        return HotkeySpec::parse(configured).displayName();
    } catch (const HotkeyParseError&) {
        return HotkeySpec::displayWords(configured);
    }
}

} // namespace vocapel::HotkeyDisplayText
