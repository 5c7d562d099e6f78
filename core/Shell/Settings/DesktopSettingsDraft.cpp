#include "Shell/Settings/DesktopSettingsDraft.h"

#include "Shell/Settings/DraftFollowing.h"

namespace vocapel {

DesktopSettingsDraft::DesktopSettingsDraft(const AppConfig& config)
    : draft(config)
    , soundVolumes(config.soundVolumes)
    , billingGuidanceDismissed(config.billingGuidanceDismissed)
{
    const QJsonValue stored = config.unknown.value(QStringLiteral("failure_dialog"));
    failureDialog = stored.isBool() ? stored.toBool() : true;
}

DesktopSettingsDraft DesktopSettingsDraft::followingChange(
    const AppConfig& previous, const AppConfig& current) const
{
    using DraftFollowing::follow;
    const DesktopSettingsDraft before(previous);
    const DesktopSettingsDraft after(current);
    DesktopSettingsDraft followed = *this;
    followed.draft = draft.followingChange(before.draft, after.draft);
    DraftFollowing::followEvents(followed.soundVolumes, before.soundVolumes, after.soundVolumes);
    follow(followed.billingGuidanceDismissed, before.billingGuidanceDismissed,
        after.billingGuidanceDismissed);
    follow(followed.failureDialog, before.failureDialog, after.failureDialog);
    return followed;
}

} // namespace vocapel
