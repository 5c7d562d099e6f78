#include "Updates.h"

#include "Shell/Updates/RunningVersion.h"
#include "Shell/Updates/UpdateBannerPolicy.h"
#include "Shell/Updates/UpdateCheckReducer.h"

namespace vocapel {

Updates::Updates(QObject* parent)
    : QObject(parent)
{
}

void Updates::updaterStarted(bool hasFeed)
{
    setHasUpdateFeed(hasFeed);
}

void Updates::reduceUpdateCheck(const UpdateCheckEvent& event, const QDateTime& now)
{
    // The setter publishes only a state that differs from the current one.
    setUpdateCheck(UpdateCheckReducer::reduce(
        m_updateCheck, event, now, ReleaseNotesVersionPolicy::currentVersionOfApplication()));
}

void Updates::requestUpdateCheck()
{
    emit updateCheckRequested();
}

void Updates::showUpdateGuidance()
{
    if (m_updateCheck.kind == UpdateCheckState::Kind::updateAvailable)
        emit updateGuidanceRequested(m_updateCheck.version, m_updateCheck.releasePage);
}

void Updates::openUpdateBanner(const AppPhase& phase, bool failureDialogShown)
{
    const std::optional<UpdateBannerContent> content = UpdateBannerPolicy::content(m_updateCheck,
        phase, !phase.is<AppPhase::Idle>(), failureDialogShown, m_dismissedUpdateBannerVersion);
    if (!content || !content->isClickable)
        return;
    showUpdateGuidance();
}

void Updates::dismissUpdateBanner()
{
    if (m_updateCheck.kind == UpdateCheckState::Kind::updateAvailable)
        setDismissedUpdateBannerVersion(m_updateCheck.version);
}

} // namespace vocapel
