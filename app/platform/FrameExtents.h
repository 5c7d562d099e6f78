#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace vocapel::FrameExtents {

// The borders and title bar the window manager will put around `window`, a top-level
// window that has not been shown yet, as the manager announces them when asked (on X11 the
// _NET_REQUEST_FRAME_EXTENTS request, answered in _NET_FRAME_EXTENTS). Waits a moment for
// the answer without running the event loop. None when no window manager answers.
std::optional<QMargins> announced(QWidget& window);

} // namespace vocapel::FrameExtents
