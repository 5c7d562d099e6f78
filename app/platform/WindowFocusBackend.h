#pragma once

#include <QtGlobal>
#include <optional>

namespace vocapel {

// Which top-level window is in front, and bringing a window to the front with the keyboard:
// what a panel that takes the keyboard for a moment needs to give it back afterwards.
// Windows are the window system's ids (QWidget::winId() for our own). Main thread only.
class WindowFocusBackend {
public:
    using WindowId = quint64;

    virtual ~WindowFocusBackend() = default;

    // The active top-level window when it belongs to another process; none when there is no
    // active window or it is one of ours.
    virtual std::optional<WindowId> frontmostForeignWindow() = 0;
    // Makes `window` the active window with the keyboard focus, ours or another program's.
    // False when the request could not be made (the window is gone, say).
    virtual bool activate(WindowId window) = 0;
    // Keeps our shown `window` on every virtual desktop.
    virtual void showOnAllDesktops(WindowId window) = 0;
};

} // namespace vocapel
