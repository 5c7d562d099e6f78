#include "Settings.h"

namespace vocapel {

Settings::Settings(QObject* parent)
    : QObject(parent)
{
}

void Settings::followConfig(const AppConfig& previous, const AppConfig& current)
{
    const DesktopSettingsDraft draft(current);
    if (draft != DesktopSettingsDraft(previous))
        setSettingsDraft(draft);
}

} // namespace vocapel
