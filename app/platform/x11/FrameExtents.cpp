#include "platform/FrameExtents.h"

#include "platform/x11/X11Connection.h"

#include <QGuiApplication>
#include <QWidget>
#include <chrono>
#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vocapel::FrameExtents {

namespace {

// A window manager that answers at all answers at once; one that hangs costs this much.
constexpr std::chrono::milliseconds answerTime{250};

// Left, right, top, bottom, as the property lists them.
std::optional<QMargins> readExtents(Display* display, Window window, Atom extents)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<QMargins> result;
    if (XGetWindowProperty(display, window, extents, 0, 4, False, XA_CARDINAL, &type, &format,
            &count, &after, &data)
            == Success
        && type == XA_CARDINAL && format == 32 && count == 4 && data) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        result = QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
    }
    if (data)
        XFree(data);
    return result;
}

// Whether the running window manager lists `atom` among what it supports.
bool supports(Display* display, Atom atom)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
            XInternAtom(display, "_NET_SUPPORTED", False), 0, 4096, False, XA_ATOM, &type, &format,
            &count, &after, &data)
            == Success
        && type == XA_ATOM && format == 32 && data) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == atom;
    }
    if (data)
        XFree(data);
    return found;
}

// Waits for the property change of `extents` on `window`, or until the manager had its time.
void waitForExtents(Display* display, Window window, Atom extents)
{
    const auto deadline = std::chrono::steady_clock::now() + answerTime;
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == PropertyNotify && event.xproperty.window == window
                && event.xproperty.atom == extents)
                return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd socket{ConnectionNumber(display), POLLIN, 0};
        if (left.count() <= 0 || poll(&socket, 1, int(left.count())) <= 0)
            return;
    }
}

} // namespace

std::optional<QMargins> announced(QWidget& window)
{
    // Only a window Qt shows on X11 has an X window to ask about.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return std::nullopt;
    // A connection of its own: the wait reads events that Qt's queue must never miss.
    std::unique_ptr<X11Connection> connection = X11Connection::open();
    if (!connection)
        return std::nullopt;
    auto* display = static_cast<Display*>(connection->handle());
    const Atom request = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    if (!supports(display, request))
        return std::nullopt;

    // The native window, with the flags and the title the manager decides its frame by;
    // made on Qt's connection, which must have reached the server before this one names it.
    const Window target = Window(window.winId());
    XSync(x11->display(), False);
    {
        X11Connection::ErrorTrap trap(*connection);
        XSelectInput(display, target, PropertyChangeMask);
        if (!trap.sync())
            return std::nullopt;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = request;
    event.xclient.format = 32;
    XSendEvent(display, DefaultRootWindow(display), False,
        SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
    waitForExtents(display, target, extents);
    return readExtents(display, target, extents);
}

} // namespace vocapel::FrameExtents
