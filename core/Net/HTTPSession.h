#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>
#include <chrono>
#include <optional>

namespace vocapel {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    // Longest silence allowed between bytes of the exchange.
    std::chrono::milliseconds timeout{60000};
    // Optional limit on the whole exchange, from send to the last byte.
    std::optional<std::chrono::milliseconds> totalTimeout;

    void setHeader(const QByteArray& name, const QByteArray& value);
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    QUrl url;

    // First header of that name, compared case-insensitively; empty when absent.
    QByteArray header(const QByteArray& name) const;
};

struct HttpResult {
    QByteArray body;
    HttpResponse response;
};

// One HTTP exchange, blocking; called from worker threads, never the main thread.
// Every status (4xx and 5xx included) comes back as a response with its body; only
// transport failures throw, as UrlLoadingError.
class HTTPSession {
public:
    virtual ~HTTPSession() = default;
    virtual HttpResult data(const HttpRequest& request) = 0;
};

} // namespace vocapel
