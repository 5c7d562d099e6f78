#include "Net/QtHttpSession.h"
#include "Net/UrlLoadingError.h"
#include "support/LocalHttpServer.h"

#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

using namespace vocapel;
using namespace vocapel::test;
using namespace std::chrono_literals;

namespace {

HttpRequest requestFor(const QUrl& url)
{
    HttpRequest request;
    request.url = url;
    request.timeout = 5s;
    return request;
}

// The code of the UrlLoadingError the call throws, or 0 when it returns.
int thrownCode(const std::function<void()>& call)
{
    try {
        call();
    } catch (const UrlLoadingError& error) {
        return error.code();
    }
    return 0;
}

// Answers the request on each connection with the same bytes, then closes the connection
// after the next of `closeDelays` (in turn; zero: at once). It runs on a thread of its own,
// so that its answer follows the request at once, as a real peer's does.
class ClosingServer : private QThread {
public:
    ClosingServer(QByteArray response, QList<std::chrono::milliseconds> closeDelays)
        : m_response(std::move(response))
        , m_closeDelays(std::move(closeDelays))
    {
        start();
        m_ready.acquire();
    }

    ~ClosingServer() override
    {
        quit();
        wait();
    }

    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(m_port)); }

private:
    void run() override
    {
        QTcpServer server;
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                serve(socket);
        });
        m_ready.release();
        exec();
    }

    void serve(QTcpSocket* socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto request = std::make_shared<QByteArray>();
        const std::chrono::milliseconds closeDelay
            = m_closeDelays[m_connections++ % m_closeDelays.size()];
        QObject::connect(
            socket, &QTcpSocket::readyRead, socket, [this, socket, request, closeDelay] {
                const bool answered = request->contains("\r\n\r\n");
                request->append(socket->readAll());
                if (answered || !request->contains("\r\n\r\n"))
                    return;
                socket->write(m_response);
                socket->flush();
                if (closeDelay.count() == 0)
                    socket->disconnectFromHost();
                else
                    QTimer::singleShot(
                        closeDelay, socket, [socket] { socket->disconnectFromHost(); });
            });
    }

    const QByteArray m_response;
    const QList<std::chrono::milliseconds> m_closeDelays;
    qsizetype m_connections = 0;
    QSemaphore m_ready;
    quint16 m_port = 0;
};

} // namespace

TEST(QtHttpSession, ErrorStatusesComeBackAsResponsesWithTheirBodies)
{
    // Qt flags each of these with a different reply error (400 even as a protocol error);
    // all of them are answers from the server, not transport failures.
    struct Case {
        int status;
        HttpHeaders extraHeaders;
    };
    const Case cases[] = {
        {400, {}},
        {401, {{"WWW-Authenticate", "Basic realm=\"api\""}}},
        {403, {}},
        {404, {}},
        {429, {{"Retry-After", "7"}}},
        {500, {}},
        {503, {}},
    };
    LocalHttpServer server;
    QtHttpSession session;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const QByteArray body = R"({"error":{"code":)" + QByteArray::number(c.status) + "}}";
        ScriptedReply reply = ScriptedReply::json(c.status, body);
        reply.headers += c.extraHeaders;
        server.enqueue(reply);

        const QUrl url = server.url(QStringLiteral("/v1/x"));
        const HttpResult result = session.data(requestFor(url));

        EXPECT_EQ(result.response.status, c.status);
        EXPECT_EQ(result.body, body);
        EXPECT_EQ(result.response.header("content-type"), "application/json");
        EXPECT_EQ(result.response.url, url);
        for (const auto& [name, value] : c.extraHeaders)
            EXPECT_EQ(result.response.header(name), value);
    }
}

TEST(QtHttpSession, TransportFailuresThrowTheirUrlLoadingCodes)
{
    struct Case {
        const char* name;
        LocalHttpServer::ConnectionMode mode;
        std::optional<ScriptedReply> reply;
        std::chrono::milliseconds timeout;
        std::optional<std::chrono::milliseconds> totalTimeout;
        int expected;
    };
    ScriptedReply midBody = ScriptedReply::json(200, QByteArray(4000, 'x'));
    midBody.closeAfterBodyBytes = 1000;
    ScriptedReply headersOnly = ScriptedReply::json(200, QByteArray(100, 'x'));
    headersOnly.closeAfterBodyBytes = 0;
    ScriptedReply unanswered;
    unanswered.neverAnswer = true;
    ScriptedReply late = ScriptedReply::json(200, "{}");
    late.delay = 3s;
    using Mode = LocalHttpServer::ConnectionMode;
    const Case cases[] = {
        {"peer closes without answering", Mode::acceptAndClose, {}, 5s, {},
            UrlLoadingError::NetworkConnectionLost},
        {"peer closes mid-body", Mode::serve, midBody, 5s, {},
            UrlLoadingError::NetworkConnectionLost},
        {"peer closes after the headers", Mode::serve, headersOnly, 5s, {},
            UrlLoadingError::NetworkConnectionLost},
        {"silent peer", Mode::silent, {}, 300ms, {}, UrlLoadingError::TimedOut},
        {"request read, never answered", Mode::serve, unanswered, 300ms, {},
            UrlLoadingError::TimedOut},
        {"answer later than the whole-exchange limit", Mode::serve, late, 10s, 300ms,
            UrlLoadingError::TimedOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server(c.mode);
        if (c.reply)
            server.enqueue(*c.reply);
        QtHttpSession session;
        HttpRequest request = requestFor(server.url(QStringLiteral("/x")));
        request.timeout = c.timeout;
        request.totalTimeout = c.totalTimeout;

        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(thrownCode([&] { session.data(request); }), c.expected);
        EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
    }
}

TEST(QtHttpSession, AnAnswerThatComesBeforeTheUploadEndsIsTheResponse)
{
    LocalHttpServer server(LocalHttpServer::ConnectionMode::oneRequestPerConnection);
    const QByteArray refusal = R"({"error":{"message":"Request Entity Too Large"}})";
    ScriptedReply early = ScriptedReply::json(413, refusal);
    early.answerBeforeBody = true;
    server.enqueue(early);
    QtHttpSession session;
    HttpRequest request = requestFor(server.url(QStringLiteral("/v1/audio/transcriptions")));
    request.method = "POST";
    request.body = QByteArray(25 * 1024 * 1024 + 1, 'a');

    const HttpResult result = session.data(request);

    EXPECT_EQ(result.response.status, 413);
    EXPECT_EQ(result.body, refusal);
    EXPECT_EQ(server.requests().size(), 1);
}

TEST(QtHttpSession, ARefusalCutShortIsStillTheResponseASuccessCutShortIsNot)
{
    const QByteArray refusal = R"({"error":{"message":"Request Entity Too Large"}})";
    struct Case {
        int status;
        int expectedCode; // 0: the response comes back
    };
    const Case cases[] = {
        {413, 0},
        {400, 0},
        {500, 0},
        {200, UrlLoadingError::NetworkConnectionLost},
    };
    LocalHttpServer server;
    QtHttpSession session;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        ScriptedReply cut = ScriptedReply::json(c.status, refusal);
        cut.closeAfterBodyBytes = 10;
        server.enqueue(cut);
        HttpRequest request = requestFor(server.url(QStringLiteral("/upload")));
        request.method = "POST";
        request.body = QByteArray(1024 * 1024, 'a');

        HttpResult result;
        EXPECT_EQ(thrownCode([&] { result = session.data(request); }), c.expectedCode);
        if (c.expectedCode == 0) {
            EXPECT_EQ(result.response.status, c.status);
            EXPECT_EQ(result.body, refusal.left(10));
        }
    }
}

TEST(QtHttpSession, ABodyShorterThanItsContentLengthIsAConnectionLoss)
{
    // Qt ends some of these exchanges with an error and others as if the body were
    // complete, depending on how the end of the stream meets its reading of what came
    // before; the peer closes after different pauses over many rounds so that both come up,
    // and every round must end the same way.
    const QList<std::chrono::milliseconds> closeDelays = {0ms, 1ms, 3ms, 10ms, 30ms};
    constexpr int rounds = 30;
    const QByteArray announcing100 = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                     "Content-Length: 100\r\n\r\n";
    const QByteArray deflated = qCompress(QByteArray("ok")).mid(4); // a zlib stream
    struct Case {
        const char* name;
        QByteArray method;
        QByteArray response;
        int expectedCode; // 0: the response comes back with `expectedBody`
        QByteArray expectedBody;
    };
    const Case cases[] = {
        {"10 of 100 bytes", "GET", announcing100 + QByteArray(10, 'x'),
            UrlLoadingError::NetworkConnectionLost, {}},
        {"the headers only", "POST", announcing100, UrlLoadingError::NetworkConnectionLost, {}},
        {"all 100 bytes", "GET", announcing100 + QByteArray(100, 'x'), 0, QByteArray(100, 'x')},
        {"a HEAD reply announces a body it never carries", "HEAD", announcing100, 0, {}},
        {"a body Qt inflated is shorter than the length sent", "GET",
            "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: "
                + QByteArray::number(deflated.size()) + "\r\n\r\n" + deflated,
            0, "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClosingServer server(c.response, closeDelays);
        QtHttpSession session;
        HttpRequest request = requestFor(server.url());
        request.method = c.method;
        for (int round = 0; round < rounds; ++round) {
            SCOPED_TRACE(round);
            HttpResult result;
            EXPECT_EQ(thrownCode([&] { result = session.data(request); }), c.expectedCode);
            if (c.expectedCode == 0) {
                EXPECT_EQ(result.body, c.expectedBody);
            }
        }
    }
}

TEST(QtHttpSession, AHeaderThatWouldSplitIsNeverSent)
{
    LocalHttpServer server;
    QtHttpSession session;
    for (const QByteArray& value : {QByteArray("Bearer sk-abc\r\nX-Injected: yes"),
             QByteArray("a\nb"), QByteArray("a\0b", 3)}) {
        HttpRequest request = requestFor(server.url(QStringLiteral("/x")));
        request.setHeader("Authorization", value);
        EXPECT_EQ(thrownCode([&] { session.data(request); }), UrlLoadingError::Unknown);
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST(QtHttpSession, ConnectionRefusedAndUnknownHostThrowTheirCodes)
{
    QtHttpSession session;
    const QUrl refused(QStringLiteral("http://127.0.0.1:%1/x").arg(LocalHttpServer::closedPort()));
    EXPECT_EQ(thrownCode([&] { session.data(requestFor(refused)); }),
        UrlLoadingError::CannotConnectToHost);
    const QUrl unknown(QStringLiteral("http://no-such-host.invalid/x"));
    EXPECT_EQ(
        thrownCode([&] { session.data(requestFor(unknown)); }), UrlLoadingError::CannotFindHost);
}

TEST(QtHttpSession, RequestsInARowShareOneConnection)
{
    LocalHttpServer server;
    server.setResponder([](const RecordedRequest&) { return ScriptedReply::json(200, "{}"); });
    QtHttpSession session;
    for (int i = 0; i < 3; ++i)
        session.data(requestFor(server.url(QStringLiteral("/r"))));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[1].remotePort, requests[0].remotePort);
    EXPECT_EQ(requests[2].remotePort, requests[0].remotePort);
}

TEST(QtHttpSession, MethodHeadersAndBodyArriveAsSent)
{
    struct Case {
        QByteArray method;
        QByteArray body;
    };
    const Case cases[] = {
        {"GET", {}},
        {"POST", QByteArray("{\"contents\":[]}")},
        {"POST", QByteArray("\x00\x01\xff\r\n--", 7)},
        {"PUT", QByteArray("put body")},
        {"PATCH", QByteArray("patch body")},
        {"DELETE", {}},
    };
    LocalHttpServer server;
    server.setResponder([](const RecordedRequest&) { return ScriptedReply::json(200, "{}"); });
    QtHttpSession session;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method.constData());
        HttpRequest request
            = requestFor(server.url(QStringLiteral("/v1beta/models/m:generateContent?key=a%2Bb")));
        request.method = c.method;
        request.body = c.body;
        request.setHeader("Content-Type", "application/json");
        request.setHeader("x-goog-api-key", "key-123");
        request.setHeader("Authorization", "Bearer sk-xyz");
        const qsizetype before = server.requests().size();

        EXPECT_EQ(session.data(request).response.status, 200);

        const auto requests = server.requests();
        ASSERT_EQ(requests.size(), before + 1);
        const RecordedRequest& got = requests.last();
        EXPECT_EQ(got.method, c.method);
        EXPECT_EQ(got.path, "/v1beta/models/m:generateContent");
        EXPECT_EQ(got.queryItem(QStringLiteral("key")), QStringLiteral("a+b"));
        EXPECT_EQ(got.header("x-goog-api-key"), "key-123");
        EXPECT_EQ(got.header("Authorization"), "Bearer sk-xyz");
        EXPECT_EQ(got.header("Content-Type"), "application/json");
        EXPECT_EQ(got.body, c.body);
    }
}

TEST(QtHttpSession, CookiesAreNeitherKeptNorSent)
{
    LocalHttpServer server;
    ScriptedReply withCookie = ScriptedReply::json(200, "{}");
    withCookie.headers.append(HttpHeaders::value_type("Set-Cookie", "session=abc; Path=/"));
    server.enqueue(withCookie);
    server.enqueue(ScriptedReply::json(200, "{}"));
    QtHttpSession session;
    session.data(requestFor(server.url(QStringLiteral("/a"))));
    session.data(requestFor(server.url(QStringLiteral("/b"))));

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_FALSE(requests[1].hasHeader("Cookie"));
}

TEST(QtHttpSession, CallersOnSeveralThreadsEachGetTheirOwnReply)
{
    LocalHttpServer server;
    server.setResponder([](const RecordedRequest& request) {
        ScriptedReply reply = ScriptedReply::json(200, request.path);
        reply.delay = 50ms;
        return reply;
    });
    QtHttpSession session;
    constexpr int callers = 6;
    QByteArray bodies[callers];
    std::vector<std::thread> threads;
    for (int i = 0; i < callers; ++i) {
        threads.emplace_back([&, i] {
            bodies[i] = session.data(requestFor(server.url(QStringLiteral("/c%1").arg(i)))).body;
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int i = 0; i < callers; ++i)
        EXPECT_EQ(bodies[i], "/c" + QByteArray::number(i));
}

TEST(QtHttpSession, ClosingTheSessionCancelsAnExchangeInFlight)
{
    LocalHttpServer server;
    ScriptedReply unanswered;
    unanswered.neverAnswer = true;
    server.enqueue(unanswered);
    auto session = std::make_unique<QtHttpSession>();
    int code = 0;
    std::thread caller([&] {
        code = thrownCode([&] { session->data(requestFor(server.url(QStringLiteral("/x")))); });
    });
    ASSERT_TRUE(server.waitForRequests(1));
    session.reset();
    caller.join();
    EXPECT_EQ(code, UrlLoadingError::Cancelled);
}

TEST(QtHttpSession, MultipartBodiesArriveByteForByte)
{
    const QByteArray audio("\x00\x01\xff\xfe\r\nRIFF", 10);
    const QByteArray body
        = "--B0undary\r\n"
          "Content-Disposition: form-data; name=\"model\"\r\n\r\n"
          "whisper-1\r\n"
          "--B0undary\r\n"
          "Content-Disposition: form-data; name=\"file\"; filename=\"audio.m4a\"\r\n"
          "Content-Type: audio/m4a\r\n\r\n"
        + audio + "\r\n--B0undary--\r\n";
    LocalHttpServer server;
    server.enqueue(ScriptedReply::json(200, "{}"));
    QtHttpSession session;
    HttpRequest request = requestFor(server.url(QStringLiteral("/v1/audio/transcriptions")));
    request.method = "POST";
    request.setHeader("Content-Type", "multipart/form-data; boundary=B0undary");
    request.body = body;

    session.data(request);

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].header("Content-Type"), "multipart/form-data; boundary=B0undary");
    EXPECT_EQ(requests[0].body, body);
    const auto parts = requests[0].multipartParts();
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, "model");
    EXPECT_EQ(parts[0].data, "whisper-1");
    EXPECT_EQ(parts[1].name, "file");
    EXPECT_EQ(parts[1].fileName, "audio.m4a");
    EXPECT_EQ(parts[1].contentType, "audio/m4a");
    EXPECT_EQ(parts[1].data, audio);
}
