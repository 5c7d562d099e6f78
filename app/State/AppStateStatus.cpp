// The once-a-second tick every feature that keeps time takes part in.

#include "AppState.h"

#include "Dictation/DictationSession.h"
#include "Failures/FailureGuidance.h"
#include "Foundation/ReferenceClock.h"

namespace vocapel {

void AppState::tick(double now)
{
    m_failures->updateTierAssessment(m_currentDate(), std::nullopt);
    if (m_updateCheck.isChecking()) {
        const QDateTime date = ReferenceClock::date(now);
        reduceUpdateCheck(UpdateCheckEvent::tick(date), date);
    }
    m_dictation->tick(now);
    watchMemory(now);
}

void AppState::reduceUpdateCheck(const UpdateCheckEvent& event, const QDateTime& now)
{
    (void)event;
    (void)now;
    // No check is ever started, so no event has anything to end.
    setUpdateCheck(m_updateCheck);
}

} // namespace vocapel
