#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

// The overlay's selection as the region the screen grabber takes. Inputs are global
// coordinates in points with y up (origin at the primary screen's bottom left).
namespace vocapel::ScreenshotGeometry {

// The rectangle spanned by two points.
QRectF rect(const QPointF& from, const QPointF& to);

// Where a pointer at `pointer` puts a corner of the selection on a screen of `size` (both
// y down, in the screen's own coordinates): clamped into the screen, and a pointer on the
// last column or row stands for the screen's far edge. A pointer can never pass the last
// pixel, so without that a drag from corner to corner would leave the last column and row out.
QPointF selectionCorner(const QPointF& pointer, const QSizeF& size);

// The selection clipped to its screen (unclipped when they do not meet), with y down from
// the primary screen's top; each of the four values rounded on its own, halves away from
// zero, so a width never depends on where the edges round to.
QRect captureRect(const QRectF& selection, const QRectF& screen, const QRectF& primary);

} // namespace vocapel::ScreenshotGeometry
