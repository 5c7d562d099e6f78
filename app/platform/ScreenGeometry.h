#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <optional>

class QScreen;

// The one conversion between the window system's coordinates (origin at the top left of
// the primary screen, y down) and the stored and computed ones (origin at the bottom left
// of the primary screen, y up). A rectangle keeps its size; x never changes.
namespace vocapel::ScreenGeometry {

// Pure forms, for a primary screen `primaryHeight` high.
QRectF flipped(const QRectF& rect, double primaryHeight);
// The bottom-left corner (y up) of a window whose top-left corner (y down) is `topLeft`.
QPointF originOf(const QPointF& topLeft, const QSizeF& size, double primaryHeight);
// The top-left corner (y down) of a window of `size` whose bottom-left (y up) is `origin`.
QPointF topLeftOf(const QPointF& origin, const QSizeF& size, double primaryHeight);

// A capture region (y down from the primary screen's top, as ScreenshotGeometry gives it)
// in the window system's coordinates, the exact inverse of the conversions above: x stays,
// y moves by the primary screen's top `primaryTop`.
QRect fromCaptureRegion(const QRect& region, int primaryTop);

// The height of the primary screen; 0 without a screen.
double primaryHeight();
// The top of the primary screen in the window system's coordinates; 0 without a screen.
int primaryTop();
// The visible frame (the available geometry) of a screen, y up.
QRectF visibleFrame(const QScreen& screen);
// The visible frames of all screens, primary first, then in the window system's order.
QList<QRectF> visibleFrames();
// The primary screen's visible frame; none without a screen.
std::optional<QRectF> mainVisibleFrame();
// Where a panel beside `rect` (y up) must stay: the visible frame of the first screen that
// contains the rectangle's centre, else the main screen's, else the rectangle itself.
QRectF defaultVisibleFrame(const QRectF& rect);

} // namespace vocapel::ScreenGeometry
