#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace vocapel::ScreenshotPopupPlacement {

// The bottom-left origin (y up) of the post-capture pop-up: 12 points right of and below
// the mouse, kept inside the visible frame (and no larger than it). Non-finite numbers or
// a negative size leave the unclamped origin.
QPointF origin(const QPointF& mouse, const QSizeF& size, const QRectF& visibleFrame);

} // namespace vocapel::ScreenshotPopupPlacement
