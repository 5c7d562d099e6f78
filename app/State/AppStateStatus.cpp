// The once-a-second tick every feature that keeps time takes part in.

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

} // namespace vocapel
