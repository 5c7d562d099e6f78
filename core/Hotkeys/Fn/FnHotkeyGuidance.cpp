#include "FnHotkeyGuidance.h"

#include "Hotkeys/HotkeyParseError.h"
#include "Hotkeys/HotkeySpec.h"

namespace vocapel::FnHotkeyGuidance {

bool hasFn(const QList<QString>& texts)
{
    for (const QString& text : texts) {
        try {
            if (HotkeySpec::parse(text).keyCode == HotkeySpec::fnKeyCode)
                return true;
        } catch (const HotkeyParseError&) {
        }
    }
    return false;
}

} // namespace vocapel::FnHotkeyGuidance
