#include "WebSocketLiveSocket.h"

#include "Live/LiveSocketError.h"

#include "Foundation/WorkerThread.h"
#include "Net/LowDelaySockets.h"

#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace vocapel {

// State shared between the socket's thread and the callers' threads.
struct WebSocketLiveSocket::Shared {
    enum class Link { opening, open, closed };

    std::mutex mutex;
    std::condition_variable changed;
    Link link = Link::opening;
    bool cancelled = false;
    std::deque<QByteArray> inbox;
    int waitingReceives = 0;

    void setLink(Link next)
    {
        {
            std::lock_guard lock(mutex);
            if (link == Link::closed)
                return;
            link = next;
        }
        changed.notify_all();
    }

    void deliver(QByteArray message)
    {
        {
            std::lock_guard lock(mutex);
            if (cancelled)
                return;
            inbox.push_back(std::move(message));
        }
        changed.notify_all();
    }
};

// Lives on the socket's thread and owns the QWebSocket; every member runs there.
class WebSocketLiveSocket::Connection : public QObject {
public:
    Connection(std::shared_ptr<Shared> shared, std::shared_ptr<LowDelaySockets> sockets)
        : m_shared(std::move(shared))
        , m_sockets(std::move(sockets))
    {
    }

    void open(const QUrl& url, std::chrono::milliseconds handshakeTimeout)
    {
        m_socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
        connect(m_socket, &QWebSocket::connected, this, [this] {
            // Audio goes out in small frames: none may wait for an acknowledgement.
            if (m_sockets)
                m_sockets->applyToAll();
            m_shared->setLink(Shared::Link::open);
        });
        connect(m_socket, &QWebSocket::disconnected, this,
            [this] { m_shared->setLink(Shared::Link::closed); });
        connect(m_socket, &QWebSocket::stateChanged, this, [this](QAbstractSocket::SocketState s) {
            if (s == QAbstractSocket::UnconnectedState)
                m_shared->setLink(Shared::Link::closed);
        });
        // The error's own text holds the address, so only the fact of failing is kept.
        connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this](QAbstractSocket::SocketError) { m_shared->setLink(Shared::Link::closed); });
        connect(m_socket, &QWebSocket::textMessageReceived, this,
            [this](const QString& message) { m_shared->deliver(message.toUtf8()); });
        connect(m_socket, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray& message) { m_shared->deliver(message); });
        QTimer::singleShot(handshakeTimeout, this, [this] {
            if (m_socket->state() != QAbstractSocket::ConnectedState) {
                m_socket->abort();
                m_shared->setLink(Shared::Link::closed);
            }
        });
        m_socket->open(url);
    }

    bool sendText(const QString& text)
    {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return false;
        const qint64 written = m_socket->sendTextMessage(text);
        m_socket->flush();
        return written >= 0 && m_socket->state() == QAbstractSocket::ConnectedState;
    }

    void closeWith(int code)
    {
        if (m_socket->state() == QAbstractSocket::ConnectedState) {
            m_socket->close(QWebSocketProtocol::CloseCode(code));
            m_socket->flush();
        } else {
            m_socket->abort();
        }
        m_shared->setLink(Shared::Link::closed);
    }

private:
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<LowDelaySockets> m_sockets;
    QWebSocket* m_socket = nullptr;
};

WebSocketLiveSocket::WebSocketLiveSocket(const QUrl& url,
    std::chrono::milliseconds handshakeTimeout, std::shared_ptr<LowDelaySockets> sockets)
    : m_shared(std::make_shared<Shared>())
    , m_worker(std::make_unique<WorkerThread>(QStringLiteral("live-socket")))
{
    m_connection = new Connection(m_shared, std::move(sockets));
    m_connection->moveToThread(m_worker->thread());
    Connection* connection = m_connection;
    m_worker->post(
        [connection, url, handshakeTimeout] { connection->open(url, handshakeTimeout); });
}

WebSocketLiveSocket::~WebSocketLiveSocket()
{
    Connection* connection = m_connection;
    m_worker->call([connection] { delete connection; });
}

void WebSocketLiveSocket::send(const QByteArray& message)
{
    // The handshake and the write both happen on the socket's thread.
    m_worker->requireOtherThread("WebSocketLiveSocket::send");
    {
        std::unique_lock lock(m_shared->mutex);
        // The handshake timer on the socket's thread ends the opening phase.
        m_shared->changed.wait(lock,
            [this] { return m_shared->cancelled || m_shared->link != Shared::Link::opening; });
        if (m_shared->cancelled || m_shared->link == Shared::Link::closed) {
            throw LiveSocketError(m_shared->cancelled ? LiveSocketError::Kind::closed
                                                      : LiveSocketError::Kind::connectFailed);
        }
    }
    const QString text = QString::fromUtf8(message);
    bool sent = false;
    Connection* connection = m_connection;
    m_worker->call([connection, &text, &sent] { sent = connection->sendText(text); });
    if (!sent)
        throw LiveSocketError(LiveSocketError::Kind::sendFailed);
}

QByteArray WebSocketLiveSocket::receive()
{
    m_worker->requireOtherThread("WebSocketLiveSocket::receive");
    std::unique_lock lock(m_shared->mutex);
    ++m_shared->waitingReceives;
    m_shared->changed.wait(lock, [this] {
        return m_shared->cancelled || !m_shared->inbox.empty()
            || m_shared->link == Shared::Link::closed;
    });
    --m_shared->waitingReceives;
    if (m_shared->cancelled || m_shared->inbox.empty())
        throw LiveSocketError(LiveSocketError::Kind::closed);
    QByteArray message = std::move(m_shared->inbox.front());
    m_shared->inbox.pop_front();
    return message;
}

int WebSocketLiveSocket::waitingReceives() const
{
    std::lock_guard lock(m_shared->mutex);
    return m_shared->waitingReceives;
}

void WebSocketLiveSocket::cancel(int code)
{
    {
        std::lock_guard lock(m_shared->mutex);
        if (m_shared->cancelled)
            return;
        m_shared->cancelled = true;
        m_shared->inbox.clear();
    }
    m_shared->changed.notify_all();
    Connection* connection = m_connection;
    m_worker->post([connection, code] { connection->closeWith(code); });
}

} // namespace vocapel
