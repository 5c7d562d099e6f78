#include "platform/x11/X11WindowCloseRequests.h"

#include "platform/x11/X11Connection.h"

#include <QCoreApplication>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

namespace vocapel {

X11WindowCloseRequests::X11WindowCloseRequests(X11Connection& connection)
    : m_connection(connection)
{
}

X11WindowCloseRequests::~X11WindowCloseRequests()
{
    if (m_installed && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11WindowCloseRequests::setHandler(Handler handler)
{
    m_handler = std::move(handler);
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return;
    if (m_handler && !m_installed) {
        if (!m_protocols) {
            auto* display = static_cast<Display*>(m_connection.handle());
            m_protocols = quint32(XInternAtom(display, "WM_PROTOCOLS", False));
            m_deleteWindow = quint32(XInternAtom(display, "WM_DELETE_WINDOW", False));
        }
        application->installNativeEventFilter(this);
        m_installed = true;
    } else if (!m_handler && m_installed) {
        application->removeNativeEventFilter(this);
        m_installed = false;
    }
}

bool X11WindowCloseRequests::nativeEventFilter(
    const QByteArray& eventType, void* message, qintptr* /*result*/)
{
    if (!m_handler || eventType != QByteArrayLiteral("xcb_generic_event_t"))
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event that another client sent, as window managers send these.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->format != 32 || client->type != m_protocols
        || client->data.data32[0] != m_deleteWindow)
        return false;
    // Run once the toolkit is done with the event, not from inside its reading of it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [handler = m_handler, window = WindowId(client->window)] { handler(window); },
        Qt::QueuedConnection);
    return false;
}

} // namespace vocapel
