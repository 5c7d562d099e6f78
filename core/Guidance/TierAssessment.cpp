#include "Guidance/TierAssessment.h"

#include "Foundation/TextSupport.h"

namespace vocapel {

int TierAssessment::billingPercentage() const
{
    double rate = 0;
    if (hasHighDailyFailureRate())
        rate = 100.0 * fail24h / n24h;
    else if (n1h != 0)
        rate = 100.0 * fail1h / n1h;
    return int(TextSupport::roundedHalfAwayFromZero(rate, 0));
}

} // namespace vocapel
