#include "Live/WebSocketLiveSocket.h"
#include "Live/LiveSocketError.h"
#include "Live/LiveTranscribeClient.h"
#include "Live/LiveTranscribeClientError.h"
#include "support/LiveEventLog.h"
#include "support/LiveEventPrinting.h"
#include "support/LiveServiceStandIn.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QThread>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace vocapel {
namespace {

QJsonObject object(const QByteArray& message)
{
    return QJsonDocument::fromJson(message).object();
}

const QString key = QStringLiteral("AIza-test_key+/=&é");

TEST(LiveSessionOverWebSocketTest, StreamsASessionToTheServiceAndClosesNormally)
{
    test::LiveServiceStandIn server({.finalText = QStringLiteral("今日は晴れ"),
        .finalDelay = 300ms,
        .binarySetupComplete = true});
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
    EXPECT_EQ(server.waitForClose(), 1000);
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
    ASSERT_EQ(frames.size(), 7);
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

TEST(WebSocketLiveSocketTest, MessagesBeforeThePeerClosedAreStillReceived)
{
    test::LiveServiceStandIn server({.greetingBeforeClose = QStringLiteral("hello")});
    WebSocketLiveSocket socket(server.origin());
    EXPECT_EQ(socket.receive(), QByteArray("hello"));
    EXPECT_THROW(socket.receive(), LiveSocketError);
    EXPECT_THROW(socket.send("{}"), LiveSocketError);
}

TEST(WebSocketLiveSocketTest, HandshakeThatNeverCompletesFailsTheSendAfterTheTimeout)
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
        WebSocketLiveSocket socket(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)), 200ms);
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

TEST(WebSocketLiveSocketTest, CancelWakesABlockedReceive)
{
    test::LiveServiceStandIn server({.binarySetupComplete = true});
    WebSocketLiveSocket socket(server.origin());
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
    EXPECT_EQ(server.waitForClose(), 1000);
}

} // namespace
} // namespace vocapel
