#pragma once

#include "Net/HTTPSession.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace vocapel::test {

// What the server answers to one request.
struct ScriptedReply {
    int status = 200;
    HttpHeaders headers; // Content-Length is added by the server
    QByteArray body;
    // Wait this long after the request has been read before answering.
    std::chrono::milliseconds delay{0};
    // Send the status line, the headers (announcing the whole body) and only this many body
    // bytes, then close the connection: a peer that goes away in the middle of the body.
    std::optional<qsizetype> closeAfterBodyBytes;
    // Read the request and never answer it (the handler waits until the server stops).
    bool neverAnswer = false;
    // Connection-level scripts, for the `oneRequestPerConnection` mode only:
    //   - resetAfterRequest: read the whole request, wait `delay`, then reset the connection
    //     (a TCP RST) without a byte of answer;
    //   - answerBeforeBody (enqueued replies only): send this reply (and close for writing)
    //     as soon as the request's headers have arrived, then read and drop whatever of the
    //     body still comes, as a server refusing a large upload does.
    bool resetAfterRequest = false;
    bool answerBeforeBody = false;

    // A reply with "Content-Type: application/json".
    static ScriptedReply json(int status, const QByteArray& body);
};

// One request exactly as it arrived.
struct RecordedRequest {
    struct Part {
        QByteArray name; // the "name" of Content-Disposition
        QByteArray fileName; // its "filename", empty when absent
        QByteArray contentType; // the part's Content-Type, empty when absent
        HttpHeaders headers;
        QByteArray data;
    };

    QByteArray method;
    QByteArray target; // the request target as sent ("/v1/x?key=a%20b")
    QByteArray path; // the target's path, percent-decoded
    QByteArray query; // the raw text after "?", or empty
    HttpHeaders headers; // as sent, names in their original case
    QByteArray body; // raw bytes (multipart bodies are not taken apart)
    int remotePort = 0; // the client's port: two requests with one port shared a connection

    // First header of that name (case-insensitive), or empty.
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
    // A query item, percent-decoded; none when absent.
    std::optional<QString> queryItem(const QString& name) const;
    // The parts of a "multipart/form-data" body, split at the boundary its Content-Type
    // names; empty when the body is not multipart or does not parse.
    QList<Part> multipartParts() const;
};

// An HTTP/1.1 server on 127.0.0.1 with a port of its own, run in background threads, for
// tests of clients on the real wire format. It starts listening in the constructor and
// stops in the destructor (waking any reply that is delayed or never answers).
//
//   LocalHttpServer server;
//   server.enqueue(ScriptedReply::json(500, R"({"error":{}})"));
//   request.url = server.url("/v1beta/models/m:generateContent?key=k");
//   ... client call ...
//   ASSERT_TRUE(server.waitForRequests(1));
//   EXPECT_EQ(server.requests()[0].header("Content-Type"), "application/json");
//
// Replies: enqueued replies are given in order, one per request; when none is left the
// responder (if set) decides; otherwise the answer is 500 with "no scripted reply".
//
// Connection modes for transport failures:
//   - acceptAndClose: every TCP connection is accepted and closed at once, before anything
//     is read or written (the client sees the connection lost);
//   - silent: every connection is accepted and kept open without reading or answering,
//     until the server stops (the client sees a time-out).
// In these modes nothing is recorded; `acceptedConnections()` counts the connections.
// For a port where nobody listens (connection refused) use `closedPort()`.
//   - oneRequestPerConnection: every connection carries one request, read and recorded as in
//     the serve mode (a request for `answerBeforeBody` without its body; the responder sees
//     requests without their bodies) and answered with "Connection: close", or ended as the
//     reply's connection-level script says. Connections are served one after the other.
//
// An idle kept-alive connection is closed by the server after `keepAliveTimeout` (1 s),
// so the destructor never waits long for a client that keeps its connections open.
class LocalHttpServer {
public:
    enum class ConnectionMode { serve, acceptAndClose, silent, oneRequestPerConnection };
    using Responder = std::function<ScriptedReply(const RecordedRequest&)>;

    static constexpr std::chrono::seconds keepAliveTimeout{1};

    explicit LocalHttpServer(ConnectionMode mode = ConnectionMode::serve);
    ~LocalHttpServer();

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    quint16 port() const;
    // "http://127.0.0.1:<port>"
    QUrl origin() const;
    // The origin with a path and optional query: url("/v1/models?x=1").
    QUrl url(const QString& pathAndQuery) const;

    void enqueue(ScriptedReply reply);
    void setResponder(Responder responder);

    // Every request recorded so far, in arrival order.
    QList<RecordedRequest> requests() const;
    // Waits until at least `count` requests have been recorded.
    bool waitForRequests(
        qsizetype count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // TCP connections accepted so far (acceptAndClose and silent modes).
    int acceptedConnections() const;

    // A port on 127.0.0.1 on which nothing listens (bound once, then released).
    static quint16 closedPort();

private:
    struct State;
    class RawListener;
    std::shared_ptr<State> m_state;
    std::unique_ptr<RawListener> m_raw;
    struct HttpSide;
    std::unique_ptr<HttpSide> m_http;
};

} // namespace vocapel::test
