#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

// Geometry of annotation marks, in image pixels.
namespace vocapel::AnnotationGeometry {

// The point at the same relative place in `to` as `point` has in `from`; a source of zero
// width (height) maps every x (y) to the target's left (top) edge. The rectangles are used
// as passed.
QPointF map(QPointF point, const QRectF& from, const QRectF& to);

// The smallest rectangle holding every point; the null rectangle for no points.
QRectF boundingRect(const QList<QPointF>& points);

// The distance from `point` to the segment from `a` to `b`.
double distanceToSegment(QPointF point, QPointF a, QPointF b);

// Whether `point` lies within `tolerance` of the polyline through the points (of the one
// point, when there is only one; never for none).
bool polylineContains(QPointF point, const QList<QPointF>& points, double tolerance);

} // namespace vocapel::AnnotationGeometry
