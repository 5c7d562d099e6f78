#include "Shell/Settings/HotkeyFieldDefaults.h"

#include "Settings/AppConfig.h"

namespace vocapel::HotkeyFieldDefaults {

QString defaultText(HotkeyCaptureTarget target)
{
    using Kind = HotkeyCaptureTarget::Kind;
    const AppConfig defaults = AppConfig::defaults();
    switch (target.kind) {
    case Kind::dictate:
        return defaults.hotkey;
    case Kind::edit:
        return defaults.editHotkey;
    case Kind::launcher:
        return defaults.launcherHotkey;
    case Kind::screenshot:
        return defaults.screenshotHotkey;
    case Kind::filePage:
    case Kind::custom:
        return QString();
    }
    return QString();
}

bool isDefault(const QString& value, HotkeyCaptureTarget target)
{
    return value == defaultText(target);
}

} // namespace vocapel::HotkeyFieldDefaults
