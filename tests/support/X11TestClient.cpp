#include "support/X11TestClient.h"

#include <stdexcept>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vocapel::test {

namespace {

Display* displayOf(void* display)
{
    return static_cast<Display*>(display);
}

} // namespace

X11TestClient::X11TestClient()
    : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        throw std::runtime_error("no X display for the test client");
}

X11TestClient::~X11TestClient()
{
    Display* display = displayOf(m_display);
    XDeleteProperty(
        display, DefaultRootWindow(display), XInternAtom(display, "_NET_ACTIVE_WINDOW", False));
    XSetInputFocus(display, PointerRoot, RevertToPointerRoot, CurrentTime);
    XCloseDisplay(display);
}

unsigned long X11TestClient::root() const
{
    return DefaultRootWindow(displayOf(m_display));
}

unsigned long X11TestClient::createWindow(
    const std::optional<std::pair<QByteArray, QByteArray>>& windowClass, unsigned long parent)
{
    Display* display = displayOf(m_display);
    Window window = XCreateSimpleWindow(
        display, parent ? parent : DefaultRootWindow(display), 10, 10, 60, 40, 0, 0, 0);
    if (windowClass) {
        QByteArray instance = windowClass->first;
        QByteArray className = windowClass->second;
        XClassHint hint{instance.data(), className.data()};
        XSetClassHint(display, window, &hint);
    }
    XSelectInput(display, window, KeyPressMask);
    XMapWindow(display, window);
    XSync(display, False);
    m_windows.push_back(window);
    return window;
}

void X11TestClient::destroyWindow(unsigned long window)
{
    XDestroyWindow(displayOf(m_display), window);
    XSync(displayOf(m_display), False);
}

void X11TestClient::focus(unsigned long window)
{
    XSetInputFocus(displayOf(m_display), window, RevertToPointerRoot, CurrentTime);
    XSync(displayOf(m_display), False);
}

void X11TestClient::setActiveWindow(unsigned long window)
{
    Display* display = displayOf(m_display);
    Window value = window;
    XChangeProperty(display, DefaultRootWindow(display),
        XInternAtom(display, "_NET_ACTIVE_WINDOW", False), XA_WINDOW, 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(&value), 1);
    XSync(display, False);
}

QStringList X11TestClient::takeKeyPresses()
{
    Display* display = displayOf(m_display);
    // The server sends events before the reply to a later request of the same client.
    XSync(display, False);
    QStringList keys;
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != KeyPress)
            continue;
        KeySym symbol = XLookupKeysym(&event.xkey, 0);
        if (IsModifierKey(symbol))
            continue;
        QString key;
        if (event.xkey.state & ControlMask)
            key += QStringLiteral("Control+");
        if (event.xkey.state & ShiftMask)
            key += QStringLiteral("Shift+");
        const char* name = XKeysymToString(symbol);
        keys << key + QString::fromLatin1(name ? name : "?");
    }
    return keys;
}

} // namespace vocapel::test
