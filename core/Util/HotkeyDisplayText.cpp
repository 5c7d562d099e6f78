#include "Util/HotkeyDisplayText.h"

#include "Util/HotkeyParseError.h"
#include "Util/HotkeySpec.h"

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
