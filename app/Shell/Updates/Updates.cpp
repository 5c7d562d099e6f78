#include "Updates.h"

namespace vocapel {

Updates::Updates(QObject* parent)
    : QObject(parent)
{
}

void Updates::reduceUpdateCheck(const UpdateCheckEvent& event, const QDateTime& now)
{
    (void)event;
    (void)now;
    // No check is ever started, so no event has anything to end.
    setUpdateCheck(m_updateCheck);
}

} // namespace vocapel
