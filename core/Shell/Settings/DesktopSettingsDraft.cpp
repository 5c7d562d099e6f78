#include "Shell/Settings/DesktopSettingsDraft.h"

namespace vocapel {

DesktopSettingsDraft::DesktopSettingsDraft(const AppConfig& config)
    : draft(config)
    , soundVolumes(config.soundVolumes)
    , billingGuidanceDismissed(config.billingGuidanceDismissed)
{
    const QJsonValue stored = config.unknown.value(QStringLiteral("failure_dialog"));
    failureDialog = stored.isBool() ? stored.toBool() : true;
}

} // namespace vocapel
