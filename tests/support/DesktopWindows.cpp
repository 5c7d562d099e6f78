#include "support/DesktopWindows.h"

#include "platform/x11/X11Connection.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <algorithm>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vocapel::test {

namespace {

Display* x(const std::unique_ptr<X11Connection>& connection)
{
    return static_cast<Display*>(connection->handle());
}

std::vector<long> cardinals(Display* display, Window window, const char* name, Atom type)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type,
            &actual, &format, &count, &after, &data)
            == Success
        && data && format == 32) {
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data)
        XFree(data);
    return values;
}

// Sent by a pager or a task bar, which window managers honour without focus-stealing
// checks.
constexpr long sourcePager = 2;

// A client message to the root window, as pagers and task bars send them.
void sendToRoot(Display* display, Window window, const char* type, long first, long second)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, type, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = first;
    event.xclient.data.l[1] = second;
    XSendEvent(display, DefaultRootWindow(display), False,
        SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

} // namespace

DesktopWindows::DesktopWindows(const QString& display)
    : m_connection(X11Connection::open(display))
    , m_display(display)
{
}

DesktopWindows::~DesktopWindows() = default;

std::vector<DesktopWindows::WindowId> DesktopWindows::stacking() const
{
    std::vector<WindowId> found;
    for (const long value : cardinals(x(m_connection), DefaultRootWindow(x(m_connection)),
             "_NET_CLIENT_LIST_STACKING", XA_WINDOW))
        found.push_back(WindowId(value));
    return found;
}

bool DesktopWindows::stackedAbove(WindowId above, WindowId below) const
{
    const std::vector<WindowId> stack = stacking();
    const auto top = std::find(stack.begin(), stack.end(), above);
    const auto bottom = std::find(stack.begin(), stack.end(), below);
    return top != stack.end() && bottom != stack.end() && top > bottom;
}

DesktopWindows::WindowId DesktopWindows::activeWindow() const
{
    const std::vector<long> active = cardinals(
        x(m_connection), DefaultRootWindow(x(m_connection)), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() ? 0 : WindowId(active.front());
}

std::vector<DesktopWindows::WindowId> DesktopWindows::windowsOf(qint64 pid, const char* type) const
{
    std::vector<WindowId> found;
    for (const WindowId window : stacking()) {
        if (this->pid(window) == pid && hasType(window, type))
            found.push_back(window);
    }
    return found;
}

qint64 DesktopWindows::pid(WindowId window) const
{
    const std::vector<long> values
        = cardinals(x(m_connection), Window(window), "_NET_WM_PID", XA_CARDINAL);
    return values.empty() ? -1 : values.front();
}

bool DesktopWindows::hasType(WindowId window, const char* type) const
{
    Display* display = x(m_connection);
    const std::vector<long> types
        = cardinals(display, Window(window), "_NET_WM_WINDOW_TYPE", XA_ATOM);
    return !types.empty() && Atom(types.front()) == XInternAtom(display, type, False);
}

std::optional<DesktopWindows::WindowId> DesktopWindows::transientFor(WindowId window) const
{
    Window owner = 0;
    if (!XGetTransientForHint(x(m_connection), Window(window), &owner))
        return std::nullopt;
    return WindowId(owner);
}

QRect DesktopWindows::frame(WindowId window) const
{
    Display* display = x(m_connection);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, Window(window), &attributes))
        return {};
    int left = 0;
    int top = 0;
    Window child = 0;
    XTranslateCoordinates(
        display, Window(window), DefaultRootWindow(display), 0, 0, &left, &top, &child);
    return QRect(left, top, attributes.width, attributes.height);
}

DesktopWindows::WindowId DesktopWindows::createOtherWindow(const QRect& where)
{
    Display* display = x(m_connection);
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), where.x(),
        where.y(), unsigned(where.width()), unsigned(where.height()), 0, 0, 0xffffff);
    // Placed where asked, as a program that remembers its place is.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = where.x();
    hints.y = where.y();
    hints.width = where.width();
    hints.height = where.height();
    XSetWMNormalHints(display, window, &hints);
    XMapRaised(display, window);
    XFlush(display);
    return WindowId(window);
}

void DesktopWindows::activate(WindowId window)
{
    sendToRoot(x(m_connection), Window(window), "_NET_ACTIVE_WINDOW", sourcePager, CurrentTime);
}

bool DesktopWindows::activateAndWait(WindowId window, int timeoutMs)
{
    return QTest::qWaitFor(
        [&] {
            if (activeWindow() == window)
                return true;
            const std::vector<WindowId> managed = stacking();
            if (std::find(managed.begin(), managed.end(), window) != managed.end())
                activate(window);
            return false;
        },
        timeoutMs);
}

void DesktopWindows::requestClose(WindowId window)
{
    sendToRoot(x(m_connection), Window(window), "_NET_CLOSE_WINDOW", CurrentTime, sourcePager);
}

bool DesktopWindows::clickAt(const QPoint& where) const
{
    return press(
        {"mousemove", QString::number(where.x()), QString::number(where.y()), "click", "1"});
}

bool DesktopWindows::press(const QStringList& arguments) const
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!m_display.isEmpty())
        environment.insert("DISPLAY", m_display);
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", arguments);
    return tool.waitForFinished(30000) && tool.exitCode() == 0;
}

} // namespace vocapel::test
