#include "Updates.h"

#include "Shell/Updates/RunningVersion.h"
#include "Shell/Updates/UpdateCheckReducer.h"

namespace vocapel {

Updates::Updates(QObject* parent)
    : QObject(parent)
{
}

void Updates::reduceUpdateCheck(const UpdateCheckEvent& event, const QDateTime& now)
{
    // The setter publishes only a state that differs from the current one.
    setUpdateCheck(UpdateCheckReducer::reduce(
        m_updateCheck, event, now, ReleaseNotesVersionPolicy::currentVersionOfApplication()));
}

} // namespace vocapel
