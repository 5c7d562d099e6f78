#include "platform/x11/X11FocusedWindow.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/X11WindowTree.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vocapel {

namespace {

std::optional<WindowClass> classOf(Display* display, Window window)
{
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint))
        return std::nullopt;
    // WM_CLASS is of type STRING, that is Latin-1.
    WindowClass result{QString::fromLatin1(hint.res_name ? hint.res_name : ""),
        QString::fromLatin1(hint.res_class ? hint.res_class : "")};
    if (hint.res_name)
        XFree(hint.res_name);
    if (hint.res_class)
        XFree(hint.res_class);
    return result;
}

// The class of `window` or of its nearest ancestor below the root that has one.
std::optional<WindowClass> classFromWindowUp(Display* display, Window window)
{
    return X11WindowTree::firstUp(
        display, window, [display](Window each) { return classOf(display, each); });
}

Window activeWindow(Display* display)
{
    Atom property = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window result = None;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1, False, XA_WINDOW,
            &type, &format, &count, &after, &data)
            == Success
        && type == XA_WINDOW && format == 32 && count == 1 && data)
        result = Window(*reinterpret_cast<unsigned long*>(data));
    if (data)
        XFree(data);
    return result;
}

} // namespace

std::optional<WindowClass> focusedWindowClass(X11Connection& connection)
{
    auto* display = static_cast<Display*>(connection.handle());
    // The windows belong to other programs and may be destroyed at any moment.
    X11Connection::ErrorTrap trap(connection);
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    std::optional<WindowClass> found;
    if (focus != PointerRoot)
        found = classFromWindowUp(display, focus);
    if (!found)
        found = classFromWindowUp(display, activeWindow(display));
    if (!trap.sync())
        return std::nullopt;
    return found;
}

} // namespace vocapel
