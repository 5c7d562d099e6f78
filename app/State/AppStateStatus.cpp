// The tick every feature that keeps time takes part in, and when it is needed.

#include "AppState.h"

#include "Dictation/DictationSession.h"
#include "Failures/FailureGuidance.h"
#include "Foundation/ReferenceClock.h"
#include "Reports/Reports.h"
#include "Shell/Updates/Updates.h"

namespace vocapel {

void AppState::tick(double now)
{
    m_failures->updateTierAssessment(currentDate(), std::nullopt);
    if (m_updates->updateCheck().isChecking()) {
        const QDateTime date = ReferenceClock::date(now);
        m_updates->reduceUpdateCheck(UpdateCheckEvent::tick(date), date);
    }
    m_dictation->tick(now);
    m_reports->watchMemory(now);
}

bool AppState::needsTick() const
{
    return !m_dictation->phase().is<AppPhase::Idle>() || m_updates->updateCheck().isChecking();
}

} // namespace vocapel
