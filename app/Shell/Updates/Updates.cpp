#include "Updates.h"

#include "Shell/Updates/RunningVersion.h"
#include "Shell/Updates/UpdateBannerPolicy.h"
#include "Shell/Updates/UpdateCheckReducer.h"

#include <QSettings>

namespace vocapel {

Updates::Updates(QObject* parent)
    : QObject(parent)
    , m_userSettingsFile(QSettings().fileName())
{
}

void Updates::updaterStarted(
    bool hasFeed, std::optional<AddressRefusal> feedRefusal, const QString& settingsFile)
{
    if (!settingsFile.isEmpty())
        setUserSettingsFile(settingsFile);
    setUpdateFeedRefusal(hasFeed ? std::nullopt : feedRefusal);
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
        emit updateGuidanceRequested(
            m_updateCheck.version, m_updateCheck.releasePage, m_updateCheck.releasePageRefusal);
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
