#include "Phone/Gestures/SpaceCursor.h"

#include <cmath>
#include <limits>

namespace vocapel::SpaceCursor {

namespace {

constexpr qint64 maxCount = std::numeric_limits<qint64>::max();
constexpr qint64 minCount = std::numeric_limits<qint64>::min();

} // namespace

qint64 steps(double from, double to, double step)
{
    const double quotient = std::floor((to - from) / step);
    if (std::isnan(quotient))
        return 0;
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (quotient >= 9223372036854775808.0)
        return maxCount;
    if (quotient < -9223372036854775808.0)
        return minCount;
    return qint64(quotient);
}

qint64 delta(qint64 previous, qint64 current)
{
    qint64 result = 0;
    if (__builtin_sub_overflow(current, previous, &result))
        return current > previous ? maxCount : minCount;
    return result;
}

} // namespace vocapel::SpaceCursor
