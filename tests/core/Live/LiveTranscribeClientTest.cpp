#include "Live/LiveTranscribeClient.h"
#include "Live/LiveTranscribeClientError.h"
#include "Live/LiveTranscribeMessage.h"
#include "fakes/FakeLiveSocket.h"
#include "support/LiveEventLog.h"
#include "support/LiveEventPrinting.h"
#include "support/QtPrinters.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace std::chrono_literals;

namespace vocapel {
namespace {

// Set-up time-outs: a short one where it runs out, a long one where the setup is
// accepted (a busy machine must not turn acceptance into a time-out).
constexpr std::chrono::nanoseconds shortSetup = std::chrono::milliseconds(50);
constexpr std::chrono::nanoseconds longSetup = std::chrono::seconds(10);
const QByteArray setupComplete = R"({"setupComplete":{}})";
const QByteArray goAway = R"({"goAway":{"timeLeft":"1s"}})";

QByteArray finalMessage(const QString& text)
{
    return QJsonDocument(QJsonObject{{"serverContent",
                             QJsonObject{{"inputTranscription", QJsonObject{{"text", text}}}}}})
        .toJson(QJsonDocument::Compact);
}

QByteArray interimMessage(const QString& text)
{
    return QJsonDocument(
        QJsonObject{{"serverContent",
            QJsonObject{{"interimInputTranscription", QJsonObject{{"text", text}}}}}})
        .toJson(QJsonDocument::Compact);
}

QByteArray chunk(int index)
{
    return QByteArray::number(index).rightJustified(6, '0');
}

QJsonObject object(const QByteArray& message)
{
    return QJsonDocument::fromJson(message).object();
}

bool isSetup(const QByteArray& message)
{
    return object(message).contains("setup");
}

bool isStreamEnd(const QByteArray& message)
{
    return object(message)["realtimeInput"].toObject()["audioStreamEnd"].toBool();
}

// The chunks of the audio messages among `sent`, in order.
QByteArrayList audioChunks(const QByteArrayList& sent)
{
    QByteArrayList chunks;
    for (const QByteArray& message : sent) {
        const QJsonObject audio = object(message)["realtimeInput"].toObject()["audio"].toObject();
        if (!audio.isEmpty())
            chunks.append(QByteArray::fromBase64(audio["data"].toString().toLatin1()));
    }
    return chunks;
}

QByteArrayList chunkRange(int from, int to)
{
    QByteArrayList chunks;
    for (int i = from; i < to; ++i)
        chunks.append(chunk(i));
    return chunks;
}

using test::LiveEventLog;

class LiveTranscribeClientTest : public ::testing::Test {
protected:
    std::shared_ptr<LiveTranscribeClient> makeClient(
        std::chrono::nanoseconds setupTimeout = longSetup)
    {
        return std::make_shared<LiveTranscribeClient>(
            socket, apiKey, setupTimeout, [this](const QString& line) {
                std::lock_guard lock(m_logMutex);
                m_logLines.append(line);
            });
    }

    // The service accepts the setup as soon as it arrives.
    void acceptSetup()
    {
        socket->setSendHook([this](const QByteArray& message) {
            if (isSetup(message))
                socket->push(setupComplete);
            return true;
        });
    }

    QStringList logLines()
    {
        std::lock_guard lock(m_logMutex);
        return m_logLines;
    }

    static LiveTranscribeClientError::Kind startError(
        LiveTranscribeClient& client, LiveEventLog& log)
    {
        try {
            client.start({}, "SMART", log.handler());
        } catch (const LiveTranscribeClientError& error) {
            return error.kind();
        }
        ADD_FAILURE() << "start did not fail";
        return LiveTranscribeClientError::Kind::invalidURL;
    }

    // The key the session's address carries.
    const QString apiKey = QStringLiteral("AIza-live-secret-key");
    std::shared_ptr<test::FakeLiveSocket> socket = std::make_shared<test::FakeLiveSocket>();
    LiveEventLog log;

private:
    std::mutex m_logMutex;
    QStringList m_logLines;
};

TEST_F(LiveTranscribeClientTest, ChunksBeforeReadinessAreHeldBackUpToTheLastHundredInOrder)
{
    auto client = makeClient();
    for (int i = 0; i < 150; ++i)
        client->enqueueAudio(chunk(i));
    acceptSetup();
    client->start({"議事録"}, "SMART", log.handler());
    for (int i = 150; i < 155; ++i)
        client->sendAudio(chunk(i));
    client->finishAudio(std::chrono::nanoseconds(20'000'000));

    const QByteArrayList sent = socket->sent();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_TRUE(isSetup(sent.first()));
    EXPECT_TRUE(isStreamEnd(sent.last()));
    EXPECT_EQ(audioChunks(sent), chunkRange(50, 155));
    EXPECT_EQ(logLines(), QStringList{"live audio queue overflow: oldest chunk dropped"});
}

TEST_F(LiveTranscribeClientTest, ChunksAfterReadinessAreSentOneMessageEachInOrder)
{
    auto client = makeClient();
    acceptSetup();
    client->start({}, "SMART", log.handler());
    // Both routes feed the same queue.
    for (int i = 0; i < 20; ++i) {
        if (i % 2 == 0)
            client->enqueueAudio(chunk(i));
        else
            client->sendAudio(chunk(i));
    }
    client->enqueueAudio(QByteArray()); // carries no audio: never sent
    client->finishAudio(std::chrono::nanoseconds(20'000'000));

    EXPECT_EQ(audioChunks(socket->sent()), chunkRange(0, 20));
    EXPECT_EQ(socket->sent().size(), 22); // setup, 20 chunks, end
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(LiveTranscribeClientTest, EnqueueNeverWaitsForABlockedSend)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    socket->setSendHook([&](const QByteArray& message) {
        if (isSetup(message))
            socket->push(setupComplete);
        else
            released.wait(); // the connection is stuck
        return true;
    });
    auto client = makeClient();
    client->start({}, "SMART", log.handler());

    auto producer = std::async(std::launch::async, [&] {
        for (int i = 0; i < 500; ++i)
            client->enqueueAudio(chunk(i));
    });
    EXPECT_EQ(producer.wait_for(5s), std::future_status::ready);
    release.set_value();
    producer.wait();
    client->finishAudio(std::chrono::nanoseconds(20'000'000));
    EXPECT_EQ(audioChunks(socket->sent()), chunkRange(0, 500));
}

TEST_F(LiveTranscribeClientTest, SetupFailuresFallBackOnceAndCloseTheSocket)
{
    struct Case {
        const char* name;
        bool sendFails;
        LiveTranscribeClientError::Kind error;
        const char* reason;
    };
    const Case cases[] = {
        {"no setupComplete", false, LiveTranscribeClientError::Kind::setupTimedOut,
            "setup timeout"},
        {"setup not sent", true, LiveTranscribeClientError::Kind::setupSendFailed,
            "setup send failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        socket = std::make_shared<test::FakeLiveSocket>();
        LiveEventLog events;
        socket->setSendHook([&](const QByteArray&) { return !c.sendFails; });
        auto client = makeClient(shortSetup);
        client->enqueueAudio(chunk(0));

        EXPECT_EQ(startError(*client, events), c.error);
        EXPECT_EQ(events.events(), std::vector<LiveTranscribeEvent>{LiveDisconnected{c.reason}});
        EXPECT_EQ(socket->closeCodes(), QList<int>{1000});
        // Later audio is dropped and finishing does nothing.
        client->enqueueAudio(chunk(1));
        EXPECT_EQ(
            client->finishAudio(std::chrono::nanoseconds(1'000'000'000)), LiveTranscribeMetrics{});
        EXPECT_TRUE(audioChunks(socket->sent()).isEmpty());
    }
}

TEST_F(LiveTranscribeClientTest, SetupTimeoutTextNamesFiveSecondsWhateverTheTimeout)
{
    auto client = makeClient(shortSetup);
    try {
        client->start({}, "SMART", log.handler());
        FAIL() << "start did not fail";
    } catch (const LiveTranscribeClientError& error) {
        EXPECT_EQ(error.description(), QString("setupComplete が 5 秒以内に届きませんでした"));
    }
}

TEST_F(LiveTranscribeClientTest, SecondStartDoesNothing)
{
    auto client = makeClient();
    acceptSetup();
    client->start({}, "SMART", log.handler());
    client->start({}, "VERBATIM", log.handler());
    log.waitFor(1);
    EXPECT_EQ(socket->sent().size(), 1);
    EXPECT_EQ(log.events(), std::vector<LiveTranscribeEvent>{LiveSetupComplete{}});
}

TEST_F(LiveTranscribeClientTest, CancelDuringStartEndsItWithConnectionClosed)
{
    auto client = makeClient(longSetup);
    auto started = std::async(std::launch::async, [&] { return startError(*client, log); });
    ASSERT_TRUE(socket->waitForSent(1));
    client->cancel();
    ASSERT_EQ(started.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(started.get(), LiveTranscribeClientError::Kind::connectionClosed);
    EXPECT_TRUE(log.events().empty()); // cancelling announces nothing
    EXPECT_EQ(socket->closeCodes().value(0), 1000);
}

TEST_F(LiveTranscribeClientTest, ServiceErrorIsPassedOnAndEndsTheSessionWithoutDisconnect)
{
    auto client = makeClient();
    acceptSetup();
    client->start({}, "SMART", log.handler());
    socket->push(R"({"error":{"message":" quota ","status":"RESOURCE_EXHAUSTED"}})");
    ASSERT_TRUE(log.waitFor(2));
    ASSERT_TRUE(socket->waitForClose());
    socket->push(finalMessage("late"));
    client->enqueueAudio(chunk(0));
    EXPECT_EQ(client->finishAudio(std::chrono::nanoseconds(1'000'000'000)).finalCount, 0);

    EXPECT_EQ(
        log.events(), (std::vector<LiveTranscribeEvent>{LiveSetupComplete{}, LiveError{"quota"}}));
    EXPECT_EQ(socket->closeCodes().value(0), 1000);
    EXPECT_TRUE(audioChunks(socket->sent()).isEmpty());
}

TEST_F(LiveTranscribeClientTest, AServiceErrorQuotingTheKeyIsPassedOnWithTheKeyMasked)
{
    struct Case {
        const char* name;
        QByteArray message;
        QString expected;
    };
    const Case cases[] = {
        {"in the message",
            R"({"error":{"message":"API key AIza-live-secret-key not valid","status":"X"}})",
            QStringLiteral("API key AIza•••• not valid")},
        {"in a quoted address",
            R"({"error":{"status":"wss://h/ws?key=AIza-live-secret-key&alt=1 refused"}})",
            QStringLiteral("wss://h/ws?key=AIza••••&alt=1 refused")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        socket = std::make_shared<test::FakeLiveSocket>();
        LiveEventLog events;
        acceptSetup();
        auto client = makeClient();
        client->start({}, "SMART", events.handler());
        socket->push(c.message);
        ASSERT_TRUE(events.waitFor(2));
        EXPECT_EQ(events.events(),
            (std::vector<LiveTranscribeEvent>{LiveSetupComplete{}, LiveError{c.expected}}));
    }
}

TEST_F(LiveTranscribeClientTest, ReceiveFailureIsSilentOnlyAfterGoAway)
{
    struct Case {
        const char* name;
        bool goAwayFirst;
        std::vector<LiveTranscribeEvent> events;
    };
    const Case cases[] = {
        {"after goAway", true, {LiveSetupComplete{}, LiveGoAway{}}},
        {"without goAway", false, {LiveSetupComplete{}, LiveDisconnected{"unexpected disconnect"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        socket = std::make_shared<test::FakeLiveSocket>();
        LiveEventLog events;
        acceptSetup();
        auto client = makeClient();
        client->start({}, "SMART", events.handler());
        if (c.goAwayFirst)
            socket->push(goAway);
        socket->breakConnection();
        ASSERT_TRUE(socket->waitForClose());
        events.waitFor(c.events.size());

        EXPECT_EQ(socket->closeCodes().value(0), 1000);
        client->enqueueAudio(chunk(0));
        EXPECT_EQ(
            client->finishAudio(std::chrono::nanoseconds(1'000'000'000)), LiveTranscribeMetrics{});
        EXPECT_EQ(events.events(), c.events);
        EXPECT_TRUE(audioChunks(socket->sent()).isEmpty());
    }
}

TEST_F(LiveTranscribeClientTest, GoAwayAndCloseDuringSetupStillReturnNormally)
{
    socket->setSendHook([this](const QByteArray&) {
        socket->push(goAway);
        socket->breakConnection();
        return true;
    });
    auto client = makeClient(longSetup);
    EXPECT_NO_THROW(client->start({}, "SMART", log.handler()));
    EXPECT_EQ(log.events(), std::vector<LiveTranscribeEvent>{LiveGoAway{}});
}

TEST_F(LiveTranscribeClientTest, AudioSendFailureAnnouncesOneDisconnectAndDropsTheRest)
{
    std::atomic<int> audioSends = 0;
    socket->setSendHook([&](const QByteArray& message) {
        if (isSetup(message)) {
            socket->push(setupComplete);
            return true;
        }
        return ++audioSends < 3; // the third chunk fails
    });
    auto client = makeClient();
    client->start({}, "SMART", log.handler());
    for (int i = 0; i < 10; ++i)
        client->enqueueAudio(chunk(i));
    ASSERT_TRUE(log.waitFor(2));
    socket->push(finalMessage("ignored"));
    client->enqueueAudio(chunk(10));
    client->finishAudio(std::chrono::nanoseconds(1'000'000'000));

    EXPECT_EQ(audioChunks(socket->sent()), chunkRange(0, 2));
    EXPECT_EQ(log.events(),
        (std::vector<LiveTranscribeEvent>{
            LiveSetupComplete{}, LiveDisconnected{"audio send failed"}}));
    EXPECT_EQ(audioSends, 3);
}

TEST_F(LiveTranscribeClientTest, FinishWaitsForAFinalThatIsNotFollowedByAnInterim)
{
    struct Case {
        const char* name;
        QByteArrayList replies; // sent by the service right after the end of audio
        bool waitsFullTimeout;
        qint64 finals;
        qint64 interims;
    };
    const Case cases[] = {
        {"final", {finalMessage("です")}, false, 2, 1},
        {"final then interim", {finalMessage("です"), interimMessage("ね")}, true, 2, 2},
        {"nothing", {}, true, 1, 1},
    };
    constexpr std::chrono::nanoseconds timeout{300'000'000};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        socket = std::make_shared<test::FakeLiveSocket>();
        LiveEventLog events;
        socket->setSendHook([&](const QByteArray& message) {
            if (isSetup(message)) {
                socket->push(setupComplete);
                socket->push(interimMessage("今日"));
                socket->push(finalMessage("今日は"));
            }
            if (isStreamEnd(message)) {
                for (const QByteArray& reply : c.replies)
                    socket->push(reply);
                // All replies handled before the client starts waiting.
                events.waitFor(3 + c.replies.size());
            }
            return true;
        });
        auto client = makeClient();
        client->start({}, "SMART", events.handler());
        ASSERT_TRUE(events.waitFor(3)); // the final before the end does not count
        const LiveTranscribeMetrics metrics = client->finishAudio(timeout);

        EXPECT_EQ(metrics.finalCount, c.finals);
        EXPECT_EQ(metrics.interimCount, c.interims);
        if (c.waitsFullTimeout)
            EXPECT_GE(metrics.waitSeconds, 0.3);
        else
            EXPECT_LT(metrics.waitSeconds, 0.25);
        EXPECT_EQ(client->metrics(), metrics);
        EXPECT_EQ(socket->closeCodes().value(0), 1000);
    }
}

TEST_F(LiveTranscribeClientTest, FinishReturnsOnlyOnceTheLastFinalHasReachedTheHandler)
{
    std::atomic<bool> handled{false};
    socket->setSendHook([&](const QByteArray& message) {
        if (isSetup(message))
            socket->push(setupComplete);
        if (isStreamEnd(message))
            socket->push(finalMessage("です"));
        return true;
    });
    auto client = makeClient();
    client->start({}, "SMART", [&](const LiveTranscribeEvent& event) {
        if (std::holds_alternative<LiveFinal>(event)) {
            // A slow handler: whoever waits for the end must still find the text handled.
            std::this_thread::sleep_for(200ms);
            handled = true;
        }
    });

    const LiveTranscribeMetrics metrics
        = client->finishAudio(std::chrono::nanoseconds(1'500'000'000));

    EXPECT_TRUE(handled);
    EXPECT_EQ(metrics.finalCount, 1);
    EXPECT_LT(metrics.waitSeconds, 1.0);
}

// What a caller of the client keeps: the final texts its handler has taken in.
class FinalTexts {
public:
    void add(const QString& text)
    {
        std::lock_guard lock(m_mutex);
        m_texts.append(text);
    }
    QStringList texts() const
    {
        std::lock_guard lock(m_mutex);
        return m_texts;
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_texts;
};

TEST_F(LiveTranscribeClientTest, FinishEndsOnlyOnceEveryReceivedEventHasBeenHandled)
{
    // After the end of audio: final, interim, then a final whose handler takes its time.
    FinalTexts finals;
    std::atomic<bool> closedUnderTheHandler{false};
    socket->setSendHook([&](const QByteArray& message) {
        if (isSetup(message))
            socket->push(setupComplete);
        if (isStreamEnd(message)) {
            socket->push(finalMessage("いい天気"));
            socket->push(interimMessage("で"));
            log.waitFor(3);
            socket->push(finalMessage("です"));
        }
        return true;
    });
    auto client = makeClient();
    client->start({}, "SMART", [&](const LiveTranscribeEvent& event) {
        if (const auto* final = std::get_if<LiveFinal>(&event)) {
            // The session must not be closed while its last words are being taken in.
            if (final->text == QStringLiteral("です") && socket->waitForClose(300ms))
                closedUnderTheHandler = true;
            finals.add(final->text);
        }
        log.handler()(event);
    });

    const LiveTranscribeMetrics metrics
        = client->finishAudio(std::chrono::nanoseconds(1'500'000'000));

    EXPECT_EQ(finals.texts(), (QStringList{"いい天気", "です"}));
    EXPECT_EQ(metrics.finalCount, 2);
    EXPECT_EQ(metrics.interimCount, 1);
    client.reset();
    EXPECT_FALSE(closedUnderTheHandler);
}

TEST_F(LiveTranscribeClientTest, AnInterimRightBehindTheLastFinalKeepsTheWaitGoing)
{
    FinalTexts finals;
    socket->setSendHook([&](const QByteArray& message) {
        if (isSetup(message))
            socket->push(setupComplete);
        if (isStreamEnd(message))
            socket->push(finalMessage("いい天気です"));
        return true;
    });
    auto client = makeClient();
    client->start({}, "SMART", [&](const LiveTranscribeEvent& event) {
        if (const auto* final = std::get_if<LiveFinal>(&event)) {
            finals.add(final->text);
            // The service goes on a moment later: the wait must not end in between.
            if (final->text == QStringLiteral("いい天気です")) {
                socket->push(interimMessage("ね"));
                socket->push(finalMessage("ね"));
            }
        }
    });

    const LiveTranscribeMetrics metrics
        = client->finishAudio(std::chrono::nanoseconds(1'500'000'000));

    EXPECT_EQ(finals.texts(), (QStringList{"いい天気です", "ね"}));
    EXPECT_EQ(metrics.finalCount, 2);
    EXPECT_EQ(metrics.interimCount, 1);
}

TEST_F(LiveTranscribeClientTest, CancelDuringFinishEndsTheWaitWithoutFailing)
{
    acceptSetup();
    auto client = makeClient();
    client->start({}, "SMART", log.handler());
    auto finished = std::async(std::launch::async,
        [&] { return client->finishAudio(std::chrono::nanoseconds(10'000'000'000)); });
    ASSERT_TRUE(socket->waitForSent(2));
    client->cancel();
    ASSERT_EQ(finished.wait_for(5s), std::future_status::ready);
    EXPECT_LT(finished.get().waitSeconds, 5.0);
}

TEST_F(LiveTranscribeClientTest, HandlerMayCancelAndEventsStopAfterwards)
{
    acceptSetup();
    auto client = makeClient();
    std::vector<LiveTranscribeEvent> seen;
    std::promise<void> cancelled;
    client->start({}, "SMART", [&](const LiveTranscribeEvent& event) {
        seen.push_back(event);
        if (std::holds_alternative<LiveInterim>(event)) {
            client->cancel();
            cancelled.set_value();
        }
    });
    socket->push(interimMessage("あ"));
    socket->push(finalMessage("あい"));
    ASSERT_EQ(cancelled.get_future().wait_for(5s), std::future_status::ready);
    client.reset(); // joins the receive thread
    EXPECT_EQ(seen, (std::vector<LiveTranscribeEvent>{LiveSetupComplete{}, LiveInterim{"あ"}}));
}

TEST_F(LiveTranscribeClientTest, ReleasingTheClientClosesTheSessionEvenFromItsHandler)
{
    acceptSetup();
    auto holder = std::make_shared<std::shared_ptr<LiveTranscribeClient>>(makeClient());
    std::promise<void> released;
    (*holder)->start({}, "SMART", [holder, &released](const LiveTranscribeEvent& event) {
        if (std::holds_alternative<LiveGoAway>(event)) {
            holder->reset(); // the last reference, dropped on the receive thread
            released.set_value();
        }
    });
    socket->push(goAway);
    ASSERT_EQ(released.get_future().wait_for(5s), std::future_status::ready);
    ASSERT_TRUE(socket->waitForClose());
    EXPECT_EQ(socket->closeCodes().value(0), 1000);
}

} // namespace
} // namespace vocapel
