#pragma once

#include "Net/HTTPSession.h"

#include <atomic>
#include <memory>

class QNetworkAccessManager;

namespace vocapel {

class LowDelaySockets;
class WorkerThread;

// The program's one HTTP session. A thread of its own owns one QNetworkAccessManager, so
// connections (and TLS sessions) to a provider are kept and reused from one request to the
// next instead of paying a handshake on every dictation.
//
// `data()` blocks its caller until the exchange has ended; any thread may call it except
// the session's own. Every HTTP status comes back as a response with its body; transport
// failures throw UrlLoadingError:
//   - no byte for `HttpRequest::timeout`, or the whole exchange past `totalTimeout`: -1001
//   - connection refused -1004, host not found -1003, connection closed by the peer -1005
//     (a success whose body is shorter than its Content-Length included),
//     network unavailable -1009, the session shutting down -999, anything else -1.
//   - a header name or value holding CR, LF or NUL is refused before anything is sent: -1.
// Qt never resends a request body on its own (a connection lost under an upload is -1005),
// so a client's own retry rule is the only one. An answer that arrives while the body is
// still being sent (a server refusing a large upload) is the response.
// No cookies, cache or stored credentials are used; TLS errors are never ignored; redirects
// are followed only within the same origin, so a header holding a key never travels to
// another host. Nothing about a request (URL, headers, body) is logged.
class QtHttpSession final : public HTTPSession {
public:
    // `sockets`, when given, turns Nagle's delay off on each connection the session makes.
    explicit QtHttpSession(std::shared_ptr<LowDelaySockets> sockets = nullptr);
    // Aborts the exchanges still running (their callers get -999) and stops the thread.
    ~QtHttpSession() override;

    QtHttpSession(const QtHttpSession&) = delete;
    QtHttpSession& operator=(const QtHttpSession&) = delete;

    HttpResult data(const HttpRequest& request) override;

private:
    std::shared_ptr<LowDelaySockets> m_sockets;
    std::unique_ptr<WorkerThread> m_worker;
    QNetworkAccessManager* m_manager = nullptr; // child of the worker's context
    std::atomic<bool> m_closing{false};
};

} // namespace vocapel
