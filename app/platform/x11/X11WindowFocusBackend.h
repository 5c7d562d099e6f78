#pragma once

#include "platform/WindowFocusBackend.h"

namespace vocapel {

class X11Connection;

// The window in front as the window manager announces it (_NET_ACTIVE_WINDOW), or the
// keyboard focus when no EWMH window manager runs; ours when its _NET_WM_PID is this
// process. Activation asks the window manager (a _NET_ACTIVE_WINDOW request as a pager
// makes it, which managers honour without focus-stealing checks) or, without one, sets the
// input focus directly. Every round trip runs inside an error trap on the shared
// connection, so a window that vanished meanwhile is only a failed request.
class X11WindowFocusBackend final : public WindowFocusBackend {
public:
    explicit X11WindowFocusBackend(X11Connection& connection);

    std::optional<WindowId> frontmostForeignWindow() override;
    bool activate(WindowId window) override;
    void showOnAllDesktops(WindowId window) override;

private:
    X11Connection& m_connection;
};

} // namespace vocapel
