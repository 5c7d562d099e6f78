#include "platform/x11/X11GlobalMouseMonitor.h"

#include "platform/x11/X11Connection.h"

#include <QPointer>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

namespace vocapel {

namespace {

Display* displayOf(X11Connection& connection)
{
    return static_cast<Display*>(connection.handle());
}

} // namespace

X11GlobalMouseMonitor::X11GlobalMouseMonitor(QString displayName)
    : m_displayName(std::move(displayName))
{
}

X11GlobalMouseMonitor::~X11GlobalMouseMonitor()
{
    close();
}

std::optional<GlobalMouseMonitor::Handle> X11GlobalMouseMonitor::addPressHandler(Handler handler)
{
    if (!m_connection && !open())
        return std::nullopt;
    const Handle handle = m_nextHandle++;
    m_handlers.insert(handle, std::move(handler));
    return handle;
}

void X11GlobalMouseMonitor::removePressHandler(Handle handle)
{
    m_handlers.remove(handle);
    if (m_handlers.isEmpty())
        close();
}

bool X11GlobalMouseMonitor::open()
{
    std::unique_ptr<X11Connection> connection = X11Connection::open(m_displayName);
    if (!connection)
        return false;
    Display* display = displayOf(*connection);
    int event = 0;
    int error = 0;
    if (!XQueryExtension(display, "XInputExtension", &m_opcode, &event, &error))
        return false;
    int major = 2;
    int minor = 0;
    if (XIQueryVersion(display, &major, &minor) != Success)
        return false;

    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask{XIAllMasterDevices, int(sizeof(bits)), bits};
    {
        X11Connection::ErrorTrap trap(*connection);
        XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
        if (!trap.sync())
            return false;
    }
    m_connection = std::move(connection);
    m_notifier
        = std::make_unique<QSocketNotifier>(ConnectionNumber(display), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { readEvents(); });
    // Events that arrived with the error trap's round trip wait in Xlib's queue.
    readEvents();
    return true;
}

void X11GlobalMouseMonitor::close()
{
    // A handler may close it from inside the notifier's own signal: delete that later.
    if (m_notifier) {
        m_notifier->setEnabled(false);
        m_notifier.release()->deleteLater();
    }
    m_connection.reset();
}

void X11GlobalMouseMonitor::readEvents()
{
    if (!m_connection)
        return;
    Display* display = displayOf(*m_connection);
    int presses = 0;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        XGenericEventCookie& cookie = event.xcookie;
        if (cookie.type != GenericEvent || cookie.extension != m_opcode
            || !XGetEventData(display, &cookie))
            continue;
        if (cookie.evtype == XI_RawButtonPress) {
            const auto* raw = static_cast<const XIRawEvent*>(cookie.data);
            // Left and right; the wheel's presses (4 to 7) and the middle button are no
            // clicks elsewhere.
            if (raw->detail == 1 || raw->detail == 3)
                ++presses;
        }
        XFreeEventData(display, &cookie);
    }
    // The handlers may remove themselves (and close the connection): run them after reading.
    for (int i = 0; i < presses && !m_handlers.isEmpty(); ++i) {
        const QList<Handler> handlers = m_handlers.values();
        for (const Handler& handler : handlers)
            handler();
    }
}

} // namespace vocapel
