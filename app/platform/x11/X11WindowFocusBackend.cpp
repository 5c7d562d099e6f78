#include "platform/x11/X11WindowFocusBackend.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/X11WindowTree.h"

#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace vocapel {

namespace {

// The first 32-bit item of `property` on `window` when it has that type.
std::optional<unsigned long> readLong(
    Display* display, Window window, const char* property, Atom expectedType)
{
    const Atom name = XInternAtom(display, property, False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> result;
    if (XGetWindowProperty(
            display, window, name, 0, 1, False, expectedType, &type, &format, &count, &after, &data)
            == Success
        && type == expectedType && format == 32 && count == 1 && data)
        result = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return result;
}

// Whether an EWMH window manager runs: the root names a check window that names itself.
bool windowManagerRuns(Display* display)
{
    const auto check
        = readLong(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return check && *check != None
        && readLong(display, Window(*check), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == check;
}

// The process that owns `window` or its nearest ancestor that names one.
std::optional<unsigned long> processOf(Display* display, Window window)
{
    return X11WindowTree::firstUp(display, window,
        [display](Window each) { return readLong(display, each, "_NET_WM_PID", XA_CARDINAL); });
}

void sendToRoot(Display* display, Window window, const char* message, long first, long second)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, message, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    XSendEvent(display, DefaultRootWindow(display), False,
        SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// _NET_ACTIVE_WINDOW's source indication of a pager: a direct request of the user's.
constexpr long sourcePager = 2;
constexpr long netWmStateAdd = 1;
constexpr unsigned long allDesktops = 0xFFFFFFFF;

} // namespace

X11WindowFocusBackend::X11WindowFocusBackend(X11Connection& connection)
    : m_connection(connection)
{
}

std::optional<WindowFocusBackend::WindowId> X11WindowFocusBackend::frontmostForeignWindow()
{
    auto* display = static_cast<Display*>(m_connection.handle());
    X11Connection::ErrorTrap trap(m_connection);
    Window front = None;
    if (windowManagerRuns(display)) {
        if (auto active
            = readLong(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW))
            front = Window(*active);
    } else {
        int revertTo = 0;
        XGetInputFocus(display, &front, &revertTo);
        if (front == PointerRoot || front == DefaultRootWindow(display))
            front = None;
    }
    std::optional<unsigned long> owner;
    if (front != None)
        owner = processOf(display, front);
    if (!trap.sync() || front == None)
        return std::nullopt;
    if (owner && *owner == static_cast<unsigned long>(getpid()))
        return std::nullopt;
    return WindowId(front);
}

bool X11WindowFocusBackend::activate(WindowId window)
{
    auto* display = static_cast<Display*>(m_connection.handle());
    X11Connection::ErrorTrap trap(m_connection);
    if (windowManagerRuns(display)) {
        sendToRoot(display, Window(window), "_NET_ACTIVE_WINDOW", sourcePager, CurrentTime);
    } else {
        XRaiseWindow(display, Window(window));
        XSetInputFocus(display, Window(window), RevertToParent, CurrentTime);
    }
    return trap.sync();
}

void X11WindowFocusBackend::showOnAllDesktops(WindowId window)
{
    auto* display = static_cast<Display*>(m_connection.handle());
    X11Connection::ErrorTrap trap(m_connection);
    if (windowManagerRuns(display)) {
        const Atom sticky = XInternAtom(display, "_NET_WM_STATE_STICKY", False);
        sendToRoot(display, Window(window), "_NET_WM_STATE", netWmStateAdd, long(sticky));
        sendToRoot(display, Window(window), "_NET_WM_DESKTOP", long(allDesktops), sourcePager);
    }
    trap.sync();
}

} // namespace vocapel
