#pragma once

#include "platform/WindowCloseRequests.h"

#include <QAbstractNativeEventFilter>

namespace vocapel {

class X11Connection;

// Reads the WM_DELETE_WINDOW messages that reach the toolkit's own connection, through a
// native event filter installed only while a handler is set. `connection` names the two
// atoms once; the messages themselves never pass through it.
class X11WindowCloseRequests final : public WindowCloseRequests,
                                     private QAbstractNativeEventFilter {
public:
    explicit X11WindowCloseRequests(X11Connection& connection);
    ~X11WindowCloseRequests() override;

    void setHandler(Handler handler) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    X11Connection& m_connection;
    Handler m_handler;
    bool m_installed = false;
    quint32 m_protocols = 0;
    quint32 m_deleteWindow = 0;
};

} // namespace vocapel
