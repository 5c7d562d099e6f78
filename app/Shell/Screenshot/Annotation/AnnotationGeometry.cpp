#include "Shell/Screenshot/Annotation/AnnotationGeometry.h"

#include <algorithm>
#include <cmath>

namespace vocapel::AnnotationGeometry {

QPointF map(QPointF point, const QRectF& from, const QRectF& to)
{
    const double x = from.width() == 0
        ? to.left()
        : to.left() + (point.x() - from.left()) * to.width() / from.width();
    const double y = from.height() == 0
        ? to.top()
        : to.top() + (point.y() - from.top()) * to.height() / from.height();
    return {x, y};
}

QRectF boundingRect(const QList<QPointF>& points)
{
    if (points.isEmpty())
        return {};
    double minX = points.first().x(), maxX = minX;
    double minY = points.first().y(), maxY = minY;
    for (const QPointF& p : points) {
        minX = std::min(minX, p.x());
        maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y());
        maxY = std::max(maxY, p.y());
    }
    return QRectF(minX, minY, maxX - minX, maxY - minY);
}

double distanceToSegment(QPointF point, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double lengthSquared = QPointF::dotProduct(ab, ab);
    QPointF closest = a;
    if (lengthSquared > 0) {
        const double c = std::clamp(QPointF::dotProduct(point - a, ab) / lengthSquared, 0.0, 1.0);
        closest = a + c * ab;
    }
    return std::hypot(point.x() - closest.x(), point.y() - closest.y());
}

bool polylineContains(QPointF point, const QList<QPointF>& points, double tolerance)
{
    if (points.isEmpty())
        return false;
    if (points.size() == 1)
        return std::hypot(point.x() - points[0].x(), point.y() - points[0].y()) <= tolerance;
    for (qsizetype i = 1; i < points.size(); ++i) {
        if (distanceToSegment(point, points[i - 1], points[i]) <= tolerance)
            return true;
    }
    return false;
}

} // namespace vocapel::AnnotationGeometry
