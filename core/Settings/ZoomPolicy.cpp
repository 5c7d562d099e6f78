#include "ZoomPolicy.h"

#include <cmath>

namespace vocapel::ZoomPolicy {

double normalize(double scale)
{
    if (!std::isfinite(scale) || scale <= 0)
        return 1.0;
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        if (scale <= (steps[i] + steps[i + 1]) * 0.5)
            return steps[i];
    }
    return steps.back();
}

double next(double after)
{
    const double current = normalize(after);
    for (const double step : steps) {
        if (step > current)
            return step;
    }
    return steps.back();
}

double previous(double before)
{
    const double current = normalize(before);
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (*it < current)
            return *it;
    }
    return steps.front();
}

} // namespace vocapel::ZoomPolicy
