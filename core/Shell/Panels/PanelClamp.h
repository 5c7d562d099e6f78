#pragma once

#include <QRectF>

namespace vocapel::PanelClamp {

// Moves `frame` into `visibleFrame` and shrinks it where it is larger; a frame that does not
// fit is placed at the visible frame's bottom-left corner. Both rectangles are in screen
// coordinates with y up (x, y is the bottom-left corner). A rectangle with a non-finite
// coordinate or a negative size gives `frame` unchanged.
QRectF clamp(const QRectF& frame, const QRectF& visibleFrame);

} // namespace vocapel::PanelClamp
