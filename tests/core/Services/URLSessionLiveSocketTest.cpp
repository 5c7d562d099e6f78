#include "Services/URLSessionLiveSocket.h"
#include "Services/LiveSocketError.h"
#include "Services/LiveTranscribeClient.h"
#include "Services/LiveTranscribeClientError.h"
#include "support/LiveEventLog.h"
#include "support/LiveEventPrinting.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

using namespace std::chrono_literals;

namespace vocapel {
namespace {

QJsonObject object(const QByteArray& message)
{
    return QJsonDocument::fromJson(message).object();
}

// A stand-in for the live service on 127.0.0.1, running on a thread of its own. It
// answers the first message with setupComplete (as a binary frame), and the end of
// the audio with one final text after `finalDelay`; `closeAfter` sends one message
// and closes right after the handshake.
class LiveTestServer {
public:
    struct Frame {
        QByteArray bytes;
        bool text;
    };

    explicit LiveTestServer(
        std::chrono::milliseconds finalDelay = 300ms, bool closeAfterGreeting = false)
        : m_finalDelay(finalDelay)
        , m_closeAfterGreeting(closeAfterGreeting)
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context, [this] { listen(); }, Qt::BlockingQueuedConnection);
    }

    ~LiveTestServer()
    {
        QMetaObject::invokeMethod(
            &m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    QUrl origin() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(m_port)); }

    std::vector<Frame> frames() const
    {
        std::lock_guard lock(m_mutex);
        return m_frames;
    }

    QUrl requestUrl() const
    {
        std::lock_guard lock(m_mutex);
        return m_requestUrl;
    }

    // The close code the client sent; none when it did not close within the time.
    std::optional<int> waitForCloseCode()
    {
        std::unique_lock lock(m_mutex);
        if (!m_changed.wait_for(lock, 5s, [this] { return m_closeCode.has_value(); }))
            return std::nullopt;
        return m_closeCode;
    }

private:
    void listen()
    {
        m_server = new QWebSocketServer(QStringLiteral("live"), QWebSocketServer::NonSecureMode);
        m_server->listen(QHostAddress::LocalHost, 0);
        m_port = m_server->serverPort();
        QObject::connect(m_server, &QWebSocketServer::newConnection, m_server, [this] {
            QWebSocket* peer = m_server->nextPendingConnection();
            peer->setParent(m_server);
            {
                std::lock_guard lock(m_mutex);
                m_requestUrl = peer->requestUrl();
            }
            QObject::connect(peer, &QWebSocket::textMessageReceived, peer,
                [this, peer](const QString& text) { received(peer, text.toUtf8(), true); });
            QObject::connect(peer, &QWebSocket::binaryMessageReceived, peer,
                [this, peer](const QByteArray& bytes) { received(peer, bytes, false); });
            QObject::connect(peer, &QWebSocket::disconnected, peer, [this, peer] {
                {
                    std::lock_guard lock(m_mutex);
                    m_closeCode = int(peer->closeCode());
                }
                m_changed.notify_all();
            });
            if (m_closeAfterGreeting) {
                peer->sendTextMessage(QStringLiteral("hello"));
                peer->close(QWebSocketProtocol::CloseCodeGoingAway);
            }
        });
    }

    void received(QWebSocket* peer, const QByteArray& bytes, bool text)
    {
        bool first = false;
        {
            std::lock_guard lock(m_mutex);
            first = m_frames.empty();
            m_frames.push_back({bytes, text});
        }
        if (first)
            peer->sendBinaryMessage(R"({"setupComplete":{}})");
        if (object(bytes)["realtimeInput"].toObject()["audioStreamEnd"].toBool()) {
            QTimer::singleShot(m_finalDelay, peer, [peer] {
                peer->sendTextMessage(QStringLiteral(
                    R"({"serverContent":{"inputTranscription":{"text":"今日は晴れ"}}})"));
            });
        }
    }

    const std::chrono::milliseconds m_finalDelay;
    const bool m_closeAfterGreeting;
    QThread m_thread;
    QObject m_context;
    QWebSocketServer* m_server = nullptr;
    quint16 m_port = 0;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Frame> m_frames;
    QUrl m_requestUrl;
    std::optional<int> m_closeCode;
};

const QString key = QStringLiteral("AIza-test_key+/=&é");

TEST(LiveSessionOverWebSocketTest, StreamsASessionToTheServiceAndClosesNormally)
{
    LiveTestServer server;
    QStringList logged;
    auto client = LiveTranscribeClient::create(
        key, [&](const QString& line) { logged.append(line); }, server.origin());
    test::LiveEventLog events;
    client->start({"議事録"}, "SMART", events.handler());
    QByteArrayList chunks;
    for (int i = 0; i < 5; ++i) {
        chunks.append(QByteArray(3200, char('a' + i)));
        client->enqueueAudio(chunks.last());
    }
    const LiveTranscribeMetrics metrics
        = client->finishAudio(std::chrono::nanoseconds(1'500'000'000));

    EXPECT_EQ(metrics.finalCount, 1);
    EXPECT_NEAR(metrics.waitSeconds, 0.3, 0.25);
    EXPECT_GE(metrics.waitSeconds, 0.29);
    EXPECT_EQ(server.waitForCloseCode(), 1000);
    events.waitFor(2);
    EXPECT_EQ(events.events(),
        (std::vector<LiveTranscribeEvent>{
            LiveSetupComplete{}, LiveFinal{QStringLiteral("今日は晴れ")}}));

    const QUrl request = server.requestUrl();
    EXPECT_EQ(request.path(),
        QStringLiteral(
            "/ws/google.ai.generativelanguage.v1beta.GenerativeService.BidiGenerateContent"));
    const QList<QPair<QString, QString>> items = QUrlQuery(request).queryItems(QUrl::FullyDecoded);
    EXPECT_EQ(items, (QList<QPair<QString, QString>>{{QStringLiteral("key"), key}}));

    const auto frames = server.frames();
    ASSERT_EQ(frames.size(), 7u);
    for (const auto& frame : frames)
        EXPECT_TRUE(frame.text);
    EXPECT_EQ(object(frames.front().bytes)["setup"].toObject()["model"].toString(),
        QStringLiteral("models/gemini-3.5-transcribe-live"));
    for (int i = 0; i < 5; ++i) {
        const QJsonObject audio
            = object(frames[i + 1].bytes)["realtimeInput"].toObject()["audio"].toObject();
        EXPECT_EQ(QByteArray::fromBase64(audio["data"].toString().toLatin1()), chunks[i]) << i;
    }
    EXPECT_TRUE(object(frames.back().bytes)["realtimeInput"].toObject()["audioStreamEnd"].toBool());
    EXPECT_TRUE(logged.isEmpty());
}

TEST(LiveSessionOverWebSocketTest, UnreachableServiceFailsTheSetupWithoutTheAddress)
{
    auto client = LiveTranscribeClient::create(key, {}, QUrl(QStringLiteral("ws://127.0.0.1:1")));
    test::LiveEventLog events;
    try {
        client->start({}, "SMART", events.handler());
        FAIL() << "start did not fail";
    } catch (const LiveTranscribeClientError& error) {
        EXPECT_EQ(error.kind(), LiveTranscribeClientError::Kind::setupSendFailed);
        EXPECT_FALSE(error.description().contains(QStringLiteral("AIza")));
    }
    EXPECT_EQ(
        events.events(), std::vector<LiveTranscribeEvent>{LiveDisconnected{"setup send failed"}});
}

TEST(LiveSessionOverWebSocketTest, SessionAddressCarriesOnlyTheKey)
{
    struct Case {
        const char* origin;
        bool valid;
    };
    const Case cases[] = {
        {"wss://generativelanguage.googleapis.com", true},
        {"ws://127.0.0.1:8080", true},
        {"https://generativelanguage.googleapis.com", false},
        {"wss://", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin);
        const QUrl origin(QString::fromLatin1(c.origin));
        if (!c.valid) {
            EXPECT_THROW(LiveTranscribeClient::sessionURL(key, origin), LiveTranscribeClientError);
            continue;
        }
        const QUrl url = LiveTranscribeClient::sessionURL(key, origin);
        EXPECT_EQ(url.host(), origin.host());
        EXPECT_EQ(url.port(), origin.port());
        EXPECT_EQ(QUrlQuery(url).queryItems(QUrl::FullyDecoded),
            (QList<QPair<QString, QString>>{{QStringLiteral("key"), key}}));
    }
}

TEST(URLSessionLiveSocketTest, MessagesBeforeThePeerClosedAreStillReceived)
{
    LiveTestServer server(300ms, /*closeAfterGreeting=*/true);
    URLSessionLiveSocket socket(server.origin());
    EXPECT_EQ(socket.receive(), QByteArray("hello"));
    EXPECT_THROW(socket.receive(), LiveSocketError);
    EXPECT_THROW(socket.send("{}"), LiveSocketError);
}

TEST(URLSessionLiveSocketTest, HandshakeThatNeverCompletesFailsTheSendAfterTheTimeout)
{
    // Accepts the connection and never answers the upgrade request.
    QThread thread;
    thread.start();
    QTcpServer silent;
    silent.moveToThread(&thread);
    quint16 port = 0;
    QMetaObject::invokeMethod(
        &silent,
        [&] {
            silent.listen(QHostAddress::LocalHost, 0);
            port = silent.serverPort();
        },
        Qt::BlockingQueuedConnection);

    {
        URLSessionLiveSocket socket(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)), 200ms);
        try {
            socket.send("{}");
            ADD_FAILURE() << "send did not fail";
        } catch (const LiveSocketError& error) {
            EXPECT_EQ(error.kind(), LiveSocketError::Kind::connectFailed);
        }
    }
    QMetaObject::invokeMethod(
        &silent, [&] { silent.close(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}

TEST(URLSessionLiveSocketTest, CancelWakesABlockedReceive)
{
    LiveTestServer server;
    URLSessionLiveSocket socket(server.origin());
    socket.send(R"({"setup":{}})");
    EXPECT_EQ(socket.receive(), QByteArray(R"({"setupComplete":{}})"));
    std::thread canceller([&] {
        // Cancel only once the receive below is really waiting.
        while (socket.waitingReceives() == 0)
            std::this_thread::yield();
        socket.cancel(1000);
    });
    EXPECT_THROW(socket.receive(), LiveSocketError);
    canceller.join();
    EXPECT_EQ(server.waitForCloseCode(), 1000);
}

} // namespace
} // namespace vocapel
