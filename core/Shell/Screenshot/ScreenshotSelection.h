#pragma once

#include <QPointF>
#include <QRectF>

namespace vocapel {

// A region the user selected on the overlay, in global coordinates with y up (origin at
// the primary screen's bottom left), with the frames needed to convert it.
struct ScreenshotSelection {
    QRectF rect;
    // The frame of the screen the selection was made on.
    QRectF screenFrame;
    // The primary screen's frame when the selection started.
    QRectF primaryFrame;
    // Where the mouse was released.
    QPointF releasePoint;
};

} // namespace vocapel
