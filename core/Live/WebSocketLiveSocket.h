#pragma once

#include "Live/LiveSocketProtocol.h"

#include <QUrl>
#include <chrono>
#include <memory>

namespace vocapel {

class LowDelaySockets;
class WorkerThread;

// The production live socket (on Linux a QWebSocket stands in for the system's URL-session
// WebSocket task): a QWebSocket running on a thread of its own, so that the
// blocking calls of the session client never need the caller's event loop. The
// connection starts opening at construction. `sockets`, when given, turns Nagle's delay off
// once the connection is open, so no small audio frame waits for an acknowledgement.
class WebSocketLiveSocket : public LiveSocketProtocol {
public:
    static constexpr std::chrono::milliseconds defaultHandshakeTimeout{10000};

    explicit WebSocketLiveSocket(const QUrl& url,
        std::chrono::milliseconds handshakeTimeout = defaultHandshakeTimeout,
        std::shared_ptr<LowDelaySockets> sockets = nullptr);
    ~WebSocketLiveSocket() override;

    WebSocketLiveSocket(const WebSocketLiveSocket&) = delete;
    WebSocketLiveSocket& operator=(const WebSocketLiveSocket&) = delete;

    // Waits for the opening handshake first: a QWebSocket drops what is sent before it is
    // connected. The bytes are decoded as UTF-8, invalid sequences replaced.
    void send(const QByteArray& message) override;
    // Binary messages as they are, text messages as UTF-8. Messages that arrived before
    // the peer closed are still returned; after `cancel` nothing is.
    QByteArray receive() override;
    void cancel(int code) override;

    // How many receive calls are waiting for a message right now.
    int waitingReceives() const;

private:
    class Connection;
    struct Shared;

    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<WorkerThread> m_worker;
    Connection* m_connection = nullptr;
};

} // namespace vocapel
