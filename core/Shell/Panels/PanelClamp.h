#pragma once

#include <QRectF>
#include <QSizeF>

namespace vocapel::PanelClamp {

// Moves `frame` into `visibleFrame` and shrinks it where it is larger; a frame that does not
// fit is placed at the visible frame's bottom-left corner. Both rectangles are in screen
// coordinates with y up (x, y is the bottom-left corner). A rectangle with a non-finite
// coordinate or a negative size gives `frame` unchanged.
QRectF clamp(const QRectF& frame, const QRectF& visibleFrame);

// A panel of `size` centred on the bar, `gap` above it or, without room above, `gap` below;
// kept inside `visibleFrame`, where the right and the top edge win over the left and the
// bottom one, and shrunk to it where larger. Coordinates with y up, as for `clamp`.
QRectF besideBar(
    const QRectF& barFrame, const QSizeF& size, const QRectF& visibleFrame, double gap);

} // namespace vocapel::PanelClamp
