#include "Shell/Screenshot/Annotation/ArrowGeometry.h"

#include <algorithm>
#include <cmath>

namespace vocapel::ArrowGeometry {

QList<QPointF> polygon(QPointF from, QPointF to, double width)
{
    const QPointF along = to - from;
    const double length = std::hypot(along.x(), along.y());
    // Written as "not above" so that NaN gives no outline either.
    if (!(length > 0) || !(width > 0))
        return {};
    const QPointF u = along / length;
    const QPointF n(-u.y(), u.x());
    const double w = width;
    if (length < 5 * w)
        return {from + 2 * w * n, to, from - 2 * w * n};
    const QPointF base = to - 5 * w * u;
    const double shaft = 1.6 * w * 0.5;
    const double tail = std::max(w * 0.5, 1.0) * 0.5;
    return {from + tail * n, base + shaft * n, base + 2 * w * n, to, base - 2 * w * n,
        base - shaft * n, from - tail * n};
}

double tailCapDiameter(double width)
{
    return std::max(width * 0.5, 1.0);
}

} // namespace vocapel::ArrowGeometry
