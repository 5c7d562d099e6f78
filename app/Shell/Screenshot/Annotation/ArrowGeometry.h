#pragma once

#include <QList>
#include <QPointF>

namespace vocapel::ArrowGeometry {

// The outline of an arrow from the tail to the tip: empty when the arrow has no length or
// no width; a triangle (base 4w wide at the tail) when it is shorter than 5w; otherwise
// seven points: a shaft tapering from the tail to 1.6w, and a head 5w long and 4w wide.
QList<QPointF> polygon(QPointF from, QPointF to, double width);

// The diameter of the round cap drawn on the tail.
double tailCapDiameter(double width);

} // namespace vocapel::ArrowGeometry
