#include "Net/QtHttpSession.h"
#include "Net/UrlLoadingError.h"
#include "Providers/Gemini/GeminiClient.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/GeminiErrorLog.h"
#include "fakes/FakeHttpSession.h"
#include "support/GeminiBodies.h"
#include "support/LocalHttpServer.h"
#include "support/LogRecorder.h"
#include "support/QtPrinters.h"
#include "support/SteppedClock.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

using namespace vocapel;
using namespace vocapel::test;
using namespace std::chrono_literals;

namespace {

const QString apiKey = QStringLiteral("AIzaSecretKey123");
const QByteArray audioBytes("\x01\x02\x03\x04", 4);
const QUrl unusedOrigin(QStringLiteral("http://127.0.0.1:9"));

// The code of the UrlLoadingError the call throws, or 0 when it returns or throws
// something else.
int thrownCode(const std::function<void()>& call)
{
    try {
        call();
    } catch (const UrlLoadingError& error) {
        return error.code();
    } catch (...) {
    }
    return 0;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A transport failure that comes `after` this long on `time`, the clock the client times
// its attempts on; no real time passes, so a busy machine cannot push it past a limit.
FakeHttpSession::Step failureAfter(SteppedClock& time, int code, std::chrono::milliseconds after)
{
    return [&time, code, after](const HttpRequest&) -> HttpResult {
        time.advance(after);
        throw UrlLoadingError(code);
    };
}

} // namespace

TEST(GeminiClientRetry, QuickConnectionFailuresAreRetriedOnce)
{
    struct Case {
        int code;
        std::chrono::milliseconds failingAfter;
        bool retried;
    };
    const Case cases[] = {
        {UrlLoadingError::NetworkConnectionLost, 0ms, true},
        {UrlLoadingError::NotConnectedToInternet, 300ms, true},
        {UrlLoadingError::CannotConnectToHost, 0ms, true},
        {UrlLoadingError::CannotFindHost, 0ms, true},
        {UrlLoadingError::DNSLookupFailed, 0ms, true},
        {UrlLoadingError::TimedOut, 0ms, false},
        {UrlLoadingError::Cancelled, 0ms, false},
        {UrlLoadingError::Unknown, 0ms, false},
        {UrlLoadingError::NotConnectedToInternet, 1100ms, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " after " << c.failingAfter.count() << " ms");
        SteppedClock time;
        auto session = std::make_shared<FakeHttpSession>();
        GeminiClient client(session, 200ms, unusedOrigin, time.clock());
        LogRecorder log;
        session->enqueue(failureAfter(time, c.code, c.failingAfter));
        session->enqueueReply(200, GeminiBodies::answer({QStringLiteral("再送で成功")}));

        const auto started = std::chrono::steady_clock::now();
        std::optional<QString> text;
        const int thrown = thrownCode([&] {
            text = client.generate(audioBytes, "audio/m4a", "p", "default", apiKey,
                GeminiGenerateContext(QStringLiteral("dictate"), 3.0, log.sink()));
        });
        const QStringList lines = log.linesWithoutTimings();
        if (c.retried) {
            EXPECT_EQ(text, QStringLiteral("再送で成功"));
            EXPECT_EQ(session->requests().size(), 2);
            // The pause before the retry is real time.
            EXPECT_GE(secondsSince(started), 0.2);
            ASSERT_EQ(lines.size(), 5);
            EXPECT_EQ(lines[2],
                QStringLiteral("api auto-retry after=1.0s code=%1 elapsed=E mode=dictate")
                    .arg(c.code));
            EXPECT_TRUE(lines[3].startsWith("api send ")) << lines[3].toStdString();
        } else {
            EXPECT_EQ(thrown, c.code);
            EXPECT_EQ(session->requests().size(), 1);
            EXPECT_EQ(lines,
                QStringList({
                    "api send mode=dictate model=gemini-3.8-flash audioSec=3.0 bytes=4 fmt=m4a",
                    "api fail mode=dictate model=gemini-3.8-flash elapsed=E http=- status=- "
                    "fmt=m4a",
                }));
        }
    }
}

TEST(GeminiClientRetry, SecondFailureIsThrownAndRetryWorksWithoutContext)
{
    auto session = std::make_shared<FakeHttpSession>();
    GeminiClient client(session, 10ms, unusedOrigin);
    session->enqueueFailure(UrlLoadingError::NotConnectedToInternet, 300ms);
    session->enqueueFailure(UrlLoadingError::NotConnectedToInternet, 300ms);
    session->enqueueReply(200, GeminiBodies::answer({QStringLiteral("never asked")}));

    EXPECT_EQ(thrownCode([&] { client.generate(audioBytes, "audio/m4a", "p", "default", apiKey); }),
        UrlLoadingError::NotConnectedToInternet);
    EXPECT_EQ(session->requests().size(), 2);
}

TEST(GeminiClientRetry, RetryLogLineTellsTheAttemptsElapsedTime)
{
    SteppedClock time;
    auto session = std::make_shared<FakeHttpSession>();
    GeminiClient client(session, 10ms, unusedOrigin, time.clock());
    LogRecorder log;
    session->enqueue(failureAfter(time, UrlLoadingError::CannotFindHost, 600ms));
    session->enqueueReply(200, GeminiBodies::answer({QStringLiteral("x")}));
    client.generateText(
        "p", "default", apiKey, GeminiGenerateContext(QStringLiteral("convert"), 0, log.sink()));
    EXPECT_EQ(log.lines().at(2),
        QStringLiteral("api auto-retry after=1.0s code=-1003 elapsed=0.6 mode=convert"));
}

TEST(GeminiClientRetry, StopDuringTheWaitFailsWithTheFirstAttemptsError)
{
    auto session = std::make_shared<FakeHttpSession>();
    GeminiClient client(session, 30s, unusedOrigin);
    LogRecorder log;
    session->enqueueFailure(UrlLoadingError::NetworkConnectionLost);
    session->enqueueReply(200, GeminiBodies::answer({QStringLiteral("never asked")}));
    std::stop_source stop;
    std::jthread canceller([&stop, &log] {
        // Stop once the retry wait has begun (send, fail and auto-retry lines written).
        log.waitForLines(3, 30s);
        stop.request_stop();
    });

    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(thrownCode([&] {
        client.generate(audioBytes, "audio/m4a", "p", "default", apiKey,
            GeminiGenerateContext(QStringLiteral("dictate"), 1.0, log.sink(), stop.get_token()));
    }),
        UrlLoadingError::NetworkConnectionLost);
    EXPECT_LT(secondsSince(started), 5.0);
    EXPECT_EQ(session->requests().size(), 1);
    EXPECT_TRUE(log.lines().last().startsWith("api auto-retry "))
        << log.lines().last().toStdString();
}

TEST(GeminiClientRetry, AlreadyStoppedRequestIsNotRetried)
{
    auto session = std::make_shared<FakeHttpSession>();
    GeminiClient client(session, 10ms, unusedOrigin);
    LogRecorder log;
    session->enqueueFailure(UrlLoadingError::NetworkConnectionLost);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(thrownCode([&] {
        client.generateQuotaProbe("m", apiKey,
            GeminiGenerateContext(QStringLiteral("quota-probe"), 0, log.sink(), stop.get_token()));
    }),
        UrlLoadingError::NetworkConnectionLost);
    EXPECT_EQ(session->requests().size(), 1);
    EXPECT_EQ(log.lines().size(), 2);
}

TEST(GeminiClientWire, PeerThatClosesAtOnceIsRetriedOnceThenTheErrorIsThrown)
{
    LocalHttpServer server(LocalHttpServer::ConnectionMode::acceptAndClose);
    GeminiClient client(std::make_shared<QtHttpSession>(), 200ms, server.origin());
    LogRecorder log;

    int code = 0;
    std::optional<QString> description;
    try {
        client.generate(audioBytes, "audio/m4a", "p", "default", apiKey,
            GeminiGenerateContext(QStringLiteral("dictate"), 1.0, log.sink()));
    } catch (const UrlLoadingError& error) {
        code = error.code();
        description = GeminiErrorLog::description(error);
    }

    EXPECT_EQ(code, UrlLoadingError::NetworkConnectionLost);
    // Qt may reconnect once on its own inside one attempt; what counts is the client's own
    // second attempt, seen in the log.
    EXPECT_GE(server.acceptedConnections(), 2);
    const QString send = QStringLiteral(
        "api send mode=dictate model=gemini-3.8-flash audioSec=1.0 bytes=4 fmt=m4a");
    const QString fail = QStringLiteral(
        "api fail mode=dictate model=gemini-3.8-flash elapsed=E http=- status=- fmt=m4a");
    EXPECT_EQ(log.linesWithoutTimings(),
        QStringList({send, fail,
            QStringLiteral("api auto-retry after=1.0s code=-1005 elapsed=E mode=dictate"), send,
            fail}));
    // The URL holds the key; neither it nor the key may reach the log or the error text.
    ASSERT_TRUE(description.has_value());
    const QStringList texts = log.lines() << *description;
    for (const QString& text : texts) {
        EXPECT_FALSE(text.contains("key=")) << text.toStdString();
        EXPECT_FALSE(text.contains(apiKey)) << text.toStdString();
        EXPECT_FALSE(text.contains("127.0.0.1")) << text.toStdString();
    }
}

ScriptedReply resetAfter(std::chrono::milliseconds delay)
{
    ScriptedReply reply;
    reply.resetAfterRequest = true;
    reply.delay = delay;
    return reply;
}

// The client's own retry is the only one: Qt must never resend the upload by itself, which
// would send it three times, skip the pause and the log lines, or hide a loss from the
// one-second rule.
TEST(GeminiClientWire, AConnectionResetIsResentOnlyByTheClientsOwnRule)
{
    const QString send = QStringLiteral(
        "api send mode=dictate model=gemini-3.8-flash audioSec=1.0 bytes=4 fmt=m4a");
    const QString fail = QStringLiteral(
        "api fail mode=dictate model=gemini-3.8-flash elapsed=E http=- status=- fmt=m4a");
    const QString retry
        = QStringLiteral("api auto-retry after=1.0s code=-1005 elapsed=E mode=dictate");
    const QString ok
        = QStringLiteral("api ok mode=dictate model=gemini-3.8-flash elapsed=E chars=2 fmt=m4a");
    struct Case {
        const char* name;
        QList<ScriptedReply> replies; // one per connection, the last one for all after it
        QString firstFailElapsed;
        QStringList lines;
    };
    const ScriptedReply answer = ScriptedReply::json(200, GeminiBodies::answer({"はい"}));
    const Case cases[] = {
        {"every connection reset", {resetAfter(0ms)}, "elapsed=0.0",
            {send, fail, retry, send, fail}},
        {"only the first reset", {resetAfter(0ms), answer}, "elapsed=0.0",
            {send, fail, retry, send, ok}},
        {"first reset 0.6 s in", {resetAfter(600ms), answer}, "elapsed=0.6",
            {send, fail, retry, send, ok}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The attempts are timed on a clock that moves by each reply's delay alone: the
        // one-second rule and the logged times then hold on a loaded machine too.
        SteppedClock time;
        std::atomic<qsizetype> answered = 0;
        LocalHttpServer server(LocalHttpServer::ConnectionMode::oneRequestPerConnection);
        server.setResponder([&c, &time, &answered](const RecordedRequest&) {
            const ScriptedReply reply = c.replies.at(std::min(answered++, c.replies.size() - 1));
            time.advance(reply.delay);
            return reply;
        });
        GeminiClient client(std::make_shared<QtHttpSession>(), 50ms, server.origin(), time.clock());
        LogRecorder log;

        try {
            EXPECT_EQ(client.generate(audioBytes, "audio/m4a", "p", "default", apiKey,
                          GeminiGenerateContext(QStringLiteral("dictate"), 1.0, log.sink())),
                QStringLiteral("はい"));
        } catch (const UrlLoadingError& error) {
            EXPECT_EQ(error.code(), UrlLoadingError::NetworkConnectionLost);
        }

        EXPECT_EQ(server.requests().size(), 2);
        EXPECT_EQ(log.linesWithoutTimings(), c.lines) << log.lines().join('\n').toStdString();
        ASSERT_GE(log.lines().size(), 2);
        EXPECT_TRUE(log.lines()[1].contains(c.firstFailElapsed)) << log.lines()[1].toStdString();
    }
}

TEST(GeminiClientWire, PeerThatClosesAfterASecondIsNotRetried)
{
    LocalHttpServer server;
    ScriptedReply late = ScriptedReply::json(200, GeminiBodies::answer({QStringLiteral("x")}));
    late.delay = 1200ms;
    late.closeAfterBodyBytes = 0;
    server.enqueue(late);
    GeminiClient client(std::make_shared<QtHttpSession>(), 10ms, server.origin());
    LogRecorder log;

    EXPECT_EQ(thrownCode([&] {
        client.generate(audioBytes, "audio/m4a", "p", "default", apiKey,
            GeminiGenerateContext(QStringLiteral("dictate"), 1.0, log.sink()));
    }),
        UrlLoadingError::NetworkConnectionLost);
    EXPECT_EQ(server.requests().size(), 1);
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines()[1].contains(" http=- status=-")) << log.lines()[1].toStdString();
}

TEST(GeminiClientWire, HttpFailureTextsHoldNoKey)
{
    LocalHttpServer server;
    server.enqueue(ScriptedReply::json(403, GeminiBodies::error(403, "PERMISSION_DENIED")));
    GeminiClient client(std::make_shared<QtHttpSession>(), 10ms, server.origin());
    LogRecorder log;
    try {
        client.generate(audioBytes, "audio/m4a", "p", "default", apiKey,
            GeminiGenerateContext(QStringLiteral("dictate"), 1.0, log.sink()));
        ADD_FAILURE() << "no error thrown";
    } catch (const GeminiError& error) {
        const QStringList texts = log.lines()
            << GeminiErrorLog::description(error) << error.description();
        for (const QString& text : texts) {
            EXPECT_FALSE(text.contains("key=")) << text.toStdString();
            EXPECT_FALSE(text.contains(apiKey)) << text.toStdString();
        }
    }
}

TEST(GeminiClientConcurrency, OverlappingRequestsEachGetTheirOwnAnswer)
{
    LocalHttpServer server;
    server.setResponder([](const RecordedRequest& request) {
        // Echo the prompt back, late enough that the requests overlap.
        const QString prompt = QJsonDocument::fromJson(request.body)
                                   .object()
                                   .value("contents")
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value("parts")
                                   .toArray()
                                   .at(1)
                                   .toObject()
                                   .value("text")
                                   .toString();
        ScriptedReply reply = ScriptedReply::json(200, GeminiBodies::answer({prompt}));
        reply.delay = 100ms;
        return reply;
    });
    GeminiClient client(std::make_shared<QtHttpSession>(), 10ms, server.origin());
    constexpr int callers = 6;
    std::vector<QString> answers(callers);
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < callers; ++i) {
            threads.emplace_back([&, i] {
                const QString model
                    = i % 2 ? QStringLiteral("default") : QStringLiteral("gemini-3.6-flash");
                try {
                    answers[i] = client.generate(
                        audioBytes, "audio/m4a", QStringLiteral("prompt %1").arg(i), model, apiKey);
                } catch (const std::exception& error) {
                    answers[i] = GeminiErrorLog::description(error);
                }
            });
        }
    }
    for (int i = 0; i < callers; ++i)
        EXPECT_EQ(answers[i], QStringLiteral("prompt %1").arg(i));
}
