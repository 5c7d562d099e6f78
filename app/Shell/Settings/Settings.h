#pragma once

#include "State/Published.h"

#include "Settings/AppConfig.h"
#include "Shell/Settings/DesktopSettingsDraft.h"

#include <QObject>

namespace vocapel {

// The settings page's draft: the configuration as the page shows and edits it until the
// user saves. Main thread only.
class Settings final : public QObject {
    Q_OBJECT

public:
    explicit Settings(QObject* parent = nullptr);

    // The configuration went from `previous` to `current`: the draft is replaced only when
    // something the settings page shows changed, so a configuration saved by another
    // feature does not throw away the user's edits.
    void followConfig(const AppConfig& previous, const AppConfig& current);

    VOCAPEL_PUBLISHED_SETTABLE(DesktopSettingsDraft, settingsDraft, setSettingsDraft){
        AppConfig::defaults()};
};

} // namespace vocapel
