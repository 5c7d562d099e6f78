#include "Util/RecordingFailureTracker.h"

namespace vocapel {

void RecordingFailureTracker::failed(const std::optional<QString>& timestamp, const QDateTime& at)
{
    if (!timestamp)
        return;
    Failure& failure = failures[*timestamp];
    if (failure.count == 0)
        failure.firstFailure = at;
    ++failure.count;
}

} // namespace vocapel
