#pragma once

#include <QtGlobal>
#include <functional>

namespace vocapel {

// The window manager's requests to close one of our top-level windows (its close button, a
// task bar's or a window list's "close"), heard before the toolkit handles them: the toolkit
// drops a request for a window that a modal question blocks without telling anyone, so the
// question stays wherever it was. Main thread only.
class WindowCloseRequests {
public:
    // The window system's id of the window (QWidget::winId()).
    using WindowId = quint64;
    using Handler = std::function<void(WindowId window)>;

    virtual ~WindowCloseRequests() = default;

    // `handler` runs for each request as it arrives; the toolkit still handles the request
    // afterwards. Empty stops listening.
    virtual void setHandler(Handler handler) = 0;
};

} // namespace vocapel
