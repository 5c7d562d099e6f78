#pragma once

#include <QImage>
#include <QRect>

namespace vocapel::ScreenGrabber {

// The pixels of a region in Qt's global coordinates, from the screen that holds its
// centre (else the first it meets), with that screen's device pixel ratio; a null image
// when no screen shows it or the window system refuses the grab. Main thread only.
QImage grab(const QRect& region);

} // namespace vocapel::ScreenGrabber
