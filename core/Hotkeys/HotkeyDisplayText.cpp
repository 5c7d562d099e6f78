#include "Hotkeys/HotkeyDisplayText.h"

#include "Hotkeys/HotkeyParseError.h"
#include "Hotkeys/HotkeySpec.h"

#include <QStringList>

namespace vocapel::HotkeyDisplayText {

QString of(const QString& configured)
{
    try {
        return HotkeySpec::parse(configured).displayName();
    } catch (const HotkeyParseError&) {
        QStringList shown;
        for (const QString& piece : configured.split(QLatin1Char('+'), Qt::KeepEmptyParts))
            shown.append(HotkeySpec::displayWord(piece));
        return shown.join(QLatin1Char('+'));
    }
}

} // namespace vocapel::HotkeyDisplayText
