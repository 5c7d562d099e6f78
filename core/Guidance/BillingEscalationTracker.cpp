#include "Guidance/BillingEscalationTracker.h"

namespace vocapel {

bool BillingEscalationTracker::record(const QDateTime& now, bool clearOnThreshold)
{
    failures.removeIf(
        [&](const QDateTime& failure) { return failure.msecsTo(now) > windowSeconds * 1000; });
    failures.append(now);
    const bool hit = failures.size() >= threshold;
    if (hit && clearOnThreshold)
        failures.clear();
    return hit;
}

} // namespace vocapel
