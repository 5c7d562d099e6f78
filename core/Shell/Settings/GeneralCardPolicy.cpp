#include "Shell/Settings/GeneralCardPolicy.h"

#include "Settings/BarPositionMode.h"
#include "Settings/ZoomPolicy.h"

#include <cmath>

namespace vocapel::GeneralCardPolicy {

QString zoomPercent(double scale)
{
    return QString::number(std::lround(scale * 100)) + QLatin1Char('%');
}

bool canZoomOut(double scale)
{
    return scale > ZoomPolicy::steps.front();
}

bool canReset(double scale)
{
    return scale != 1.0;
}

bool barAtBottomCenter(const QString& barPosition)
{
    return fromString<BarPositionMode>(barPosition) == BarPositionMode::bottomCenter;
}

QString barPosition(bool atBottomCenter)
{
    return toString(atBottomCenter ? BarPositionMode::bottomCenter : BarPositionMode::remember);
}

} // namespace vocapel::GeneralCardPolicy
