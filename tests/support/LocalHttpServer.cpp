#include "LocalHttpServer.h"

#include <QUrlQuery>
#include <httplib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vocapel::test {

namespace {

QByteArray firstHeader(const HttpHeaders& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray bytes(const std::string& text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// httplib adds the peer's and its own address to the request as pseudo headers.
bool isPseudoHeader(const std::string& name)
{
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR"
        || name == "LOCAL_PORT";
}

// The headers as the client sent them, kept by the pre-routing step: httplib takes a
// multipart body apart unless its Content-Type is hidden from it, and the recorded
// request must still show the real one. A connection is served by one thread at a time,
// so the hand-over from pre-routing to the handler stays on that thread.
thread_local std::optional<httplib::Headers> t_sentHeaders;

// Splits "form-data; name=\"file\"; filename=\"a.m4a\"" into its parameters.
QByteArray dispositionParameter(const QByteArray& disposition, const QByteArray& key)
{
    const QList<QByteArray> pieces = disposition.split(';');
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        const QByteArray piece = pieces[i].trimmed();
        const qsizetype equals = piece.indexOf('=');
        if (equals < 0 || piece.left(equals).trimmed().toLower() != key)
            continue;
        QByteArray value = piece.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

int bindLoopbackSocket(quint16* port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket() failed");
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind() on 127.0.0.1 failed");
    }
    *port = ntohs(address.sin_port);
    return fd;
}

} // namespace

ScriptedReply ScriptedReply::json(int status, const QByteArray& body)
{
    ScriptedReply reply;
    reply.status = status;
    reply.headers.append(HttpHeaders::value_type("Content-Type", "application/json"));
    reply.body = body;
    return reply;
}

QByteArray RecordedRequest::header(const QByteArray& name) const
{
    return firstHeader(headers, name);
}

bool RecordedRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<QString> RecordedRequest::queryItem(const QString& name) const
{
    const QUrlQuery items(QString::fromUtf8(query));
    if (!items.hasQueryItem(name))
        return std::nullopt;
    return items.queryItemValue(name, QUrl::FullyDecoded);
}

QList<RecordedRequest::Part> RecordedRequest::multipartParts() const
{
    const QByteArray contentType = header("Content-Type");
    if (!contentType.trimmed().toLower().startsWith("multipart/form-data"))
        return {};
    const QByteArray boundary = dispositionParameter(contentType, "boundary");
    if (boundary.isEmpty())
        return {};
    const QByteArray delimiter = "--" + boundary;
    qsizetype position = body.indexOf(delimiter);
    if (position < 0)
        return {};
    position += delimiter.size();
    QList<Part> parts;
    while (true) {
        if (body.mid(position, 2) == "--")
            return parts;
        if (body.mid(position, 2) != "\r\n")
            return {};
        position += 2;
        const qsizetype next = body.indexOf("\r\n" + delimiter, position);
        if (next < 0)
            return {};
        const QByteArray raw = body.mid(position, next - position);
        const qsizetype headerEnd = raw.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return {};
        Part part;
        for (const QByteArray& line : raw.left(headerEnd).split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                part.headers.append(HttpHeaders::value_type(
                    line.left(colon).trimmed(), line.mid(colon + 1).trimmed()));
        }
        const QByteArray disposition = firstHeader(part.headers, "Content-Disposition");
        part.name = dispositionParameter(disposition, "name");
        part.fileName = dispositionParameter(disposition, "filename");
        part.contentType = firstHeader(part.headers, "Content-Type");
        part.data = raw.mid(headerEnd + 4);
        parts.append(part);
        position = next + 2 + delimiter.size();
    }
}

struct LocalHttpServer::State {
    // The next enqueued reply, else the responder's, else a 500; the request is recorded.
    ScriptedReply take(const RecordedRequest& request);

    mutable std::mutex lock;
    mutable std::condition_variable changed;
    std::deque<ScriptedReply> replies;
    Responder responder;
    QList<RecordedRequest> requests;
    bool stopping = false;
    std::atomic<int> acceptedConnections{0};

    // Sleeps up to `duration`; returns early (true) when the server stops.
    bool waitUnlessStopping(std::optional<std::chrono::milliseconds> duration)
    {
        std::unique_lock guard(lock);
        if (duration)
            return changed.wait_for(guard, *duration, [this] { return stopping; });
        changed.wait(guard, [this] { return stopping; });
        return true;
    }
};

ScriptedReply LocalHttpServer::State::take(const RecordedRequest& request)
{
    std::optional<ScriptedReply> reply;
    Responder chosen;
    {
        std::lock_guard guard(lock);
        requests.append(request);
        if (!replies.empty()) {
            reply = std::move(replies.front());
            replies.pop_front();
        } else {
            chosen = responder;
        }
    }
    changed.notify_all();
    if (!reply && chosen)
        reply = chosen(request);
    if (!reply) {
        reply = ScriptedReply();
        reply->status = 500;
        reply->body = "no scripted reply";
    }
    return *reply;
}

// Accepts TCP connections and closes or holds them, or serves one request on each of them
// with a small HTTP/1.1 reader of its own (so that it can reset or answer early).
class LocalHttpServer::RawListener {
public:
    RawListener(ConnectionMode mode, State& state)
        : m_mode(mode)
        , m_state(state)
    {
        m_listenFd = bindLoopbackSocket(&m_port);
        if (::listen(m_listenFd, 16) != 0 || ::pipe2(m_wake, O_CLOEXEC) != 0) {
            ::close(m_listenFd);
            throw std::runtime_error("listen() failed");
        }
        m_thread = std::thread([this] { run(); });
    }

    ~RawListener()
    {
        const char stop = 's';
        [[maybe_unused]] auto written = ::write(m_wake[1], &stop, 1);
        m_thread.join();
        ::close(m_wake[0]);
        ::close(m_wake[1]);
        ::close(m_listenFd);
    }

    quint16 port() const { return m_port; }

private:
    void run()
    {
        std::vector<int> held;
        while (true) {
            pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0)
                continue;
            if (fds[1].revents != 0)
                break;
            if ((fds[0].revents & POLLIN) == 0)
                continue;
            const int connection = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0)
                continue;
            ++m_state.acceptedConnections;
            if (m_mode == ConnectionMode::oneRequestPerConnection) {
                serveOneRequest(connection);
            } else if (m_mode == ConnectionMode::acceptAndClose) {
                ::close(connection);
            } else {
                held.push_back(connection);
            }
        }
        for (int connection : held)
            ::close(connection);
    }

    // Waits until the connection has bytes to read; false when the server stops or the
    // connection has been quiet for the keep-alive time.
    bool readable(int connection) const
    {
        pollfd fds[2] = {{connection, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        const int ready = ::poll(fds, 2, int(std::chrono::milliseconds(keepAliveTimeout).count()));
        return ready > 0 && fds[1].revents == 0 && fds[0].revents != 0;
    }

    // Reads more bytes into `buffer`; false at the end of the connection.
    bool readMore(int connection, QByteArray& buffer) const
    {
        if (!readable(connection))
            return false;
        char chunk[65536];
        const ssize_t count = ::recv(connection, chunk, sizeof chunk, 0);
        if (count <= 0)
            return false;
        buffer.append(chunk, qsizetype(count));
        return true;
    }

    static void writeAll(int connection, const QByteArray& bytes)
    {
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t count = ::send(connection, bytes.constData() + written,
                size_t(bytes.size() - written), MSG_NOSIGNAL);
            if (count <= 0)
                return;
            written += count;
        }
    }

    static QByteArray responseBytes(const ScriptedReply& reply)
    {
        QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + " Scripted\r\n";
        for (const auto& [name, value] : reply.headers) {
            if (name.compare("Content-Length", Qt::CaseInsensitive) != 0
                && name.compare("Connection", Qt::CaseInsensitive) != 0)
                bytes += name + ": " + value + "\r\n";
        }
        bytes += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        bytes += "Connection: close\r\n\r\n" + reply.body;
        return bytes;
    }

    void serveOneRequest(int connection)
    {
        QByteArray buffer;
        qsizetype headerEnd = -1;
        while ((headerEnd = buffer.indexOf("\r\n\r\n")) < 0) {
            if (!readMore(connection, buffer)) {
                ::close(connection);
                return;
            }
        }
        RecordedRequest request;
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.target = requestLine.value(1);
        const qsizetype question = request.target.indexOf('?');
        request.path = QByteArray::fromPercentEncoding(request.target.left(question));
        if (question >= 0)
            request.query = request.target.mid(question + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.append(HttpHeaders::value_type(
                    lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()));
        }
        const qsizetype length = request.header("Content-Length").toLongLong();
        QByteArray body = buffer.mid(headerEnd + 4);

        // The reply is chosen before the body is read: an early answer must not wait for it.
        std::optional<ScriptedReply> early;
        {
            std::lock_guard guard(m_state.lock);
            if (!m_state.replies.empty() && m_state.replies.front().answerBeforeBody)
                early = m_state.replies.front();
        }
        if (early) {
            const ScriptedReply reply = m_state.take(request);
            writeAll(connection, responseBytes(reply));
            ::shutdown(connection, SHUT_WR);
            QByteArray dropped;
            while (readMore(connection, dropped))
                dropped.clear();
            ::close(connection);
            return;
        }
        while (body.size() < length) {
            if (!readMore(connection, body)) {
                ::close(connection);
                return;
            }
        }
        request.body = body.left(length);
        const ScriptedReply reply = m_state.take(request);
        const bool stopped = reply.delay.count() > 0 && m_state.waitUnlessStopping(reply.delay);
        if (reply.resetAfterRequest || stopped) {
            const linger reset{1, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
            ::close(connection);
            return;
        }
        writeAll(connection, responseBytes(reply));
        ::shutdown(connection, SHUT_WR);
        QByteArray rest;
        while (readMore(connection, rest))
            rest.clear();
        ::close(connection);
    }

    ConnectionMode m_mode;
    State& m_state;
    int m_listenFd = -1;
    int m_wake[2] = {-1, -1};
    quint16 m_port = 0;
    std::thread m_thread;
};

struct LocalHttpServer::HttpSide {
    httplib::Server server;
    std::thread thread;
    quint16 port = 0;
};

namespace {

RecordedRequest record(const httplib::Request& request)
{
    RecordedRequest result;
    result.method = bytes(request.method);
    result.target = bytes(request.target);
    result.path = bytes(request.path);
    const qsizetype question = result.target.indexOf('?');
    if (question >= 0)
        result.query = result.target.mid(question + 1);
    const httplib::Headers& sent = t_sentHeaders ? *t_sentHeaders : request.headers;
    for (const auto& [name, value] : sent) {
        if (!isPseudoHeader(name))
            result.headers.append(HttpHeaders::value_type(bytes(name), bytes(value)));
    }
    t_sentHeaders.reset();
    result.body = bytes(request.body);
    result.remotePort = request.remote_port;
    return result;
}

void writeReply(const ScriptedReply& reply, httplib::Response& response)
{
    response.status = reply.status;
    const QByteArray contentType = firstHeader(reply.headers, "Content-Type");
    for (const auto& [name, value] : reply.headers) {
        if (name.compare("Content-Type", Qt::CaseInsensitive) != 0
            && name.compare("Content-Length", Qt::CaseInsensitive) != 0)
            response.set_header(name.toStdString(), value.toStdString());
    }
    if (reply.closeAfterBodyBytes) {
        auto body = std::make_shared<std::string>(reply.body.toStdString());
        const size_t cut
            = size_t(std::clamp<qsizetype>(*reply.closeAfterBodyBytes, 0, qsizetype(body->size())));
        const std::string type
            = contentType.isEmpty() ? "application/octet-stream" : contentType.toStdString();
        response.set_content_provider(
            body->size(), type, [body, cut](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset >= cut)
                    return false; // drop the connection here
                sink.write(body->data() + offset, cut - offset);
                return true;
            });
        return;
    }
    if (contentType.isEmpty())
        response.body = reply.body.toStdString();
    else
        response.set_content(reply.body.toStdString(), contentType.toStdString());
}

} // namespace

LocalHttpServer::LocalHttpServer(ConnectionMode mode)
    : m_state(std::make_shared<State>())
{
    if (mode != ConnectionMode::serve) {
        m_raw = std::make_unique<RawListener>(mode, *m_state);
        return;
    }
    m_http = std::make_unique<HttpSide>();
    auto& server = m_http->server;
    server.set_keep_alive_timeout(keepAliveTimeout.count());
    server.set_keep_alive_max_count(1000);
    server.set_pre_routing_handler([](const httplib::Request& request, httplib::Response&) {
        t_sentHeaders = request.headers;
        if (request.is_multipart_form_data()) {
            // The request object is httplib's own, mutable one; only this view is const.
            auto& mutableRequest = const_cast<httplib::Request&>(request);
            mutableRequest.headers.erase("Content-Type");
            mutableRequest.headers.emplace("Content-Type", "application/octet-stream");
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    std::weak_ptr<State> weakState = m_state;
    const auto handler = [weakState](const httplib::Request& request, httplib::Response& response) {
        auto state = weakState.lock();
        if (!state)
            return;
        const ScriptedReply reply = state->take(record(request));
        if (reply.neverAnswer) {
            state->waitUnlessStopping(std::nullopt);
            return;
        }
        if (reply.delay.count() > 0 && state->waitUnlessStopping(reply.delay))
            return;
        writeReply(reply, response);
    };
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Patch(".*", handler);
    server.Delete(".*", handler);
    server.Options(".*", handler);

    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0)
        throw std::runtime_error("LocalHttpServer: cannot bind 127.0.0.1");
    m_http->port = quint16(port);
    m_http->thread = std::thread([this] { m_http->server.listen_after_bind(); });
    // stop() is a no-op until the accept loop runs, so wait for it before handing out.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer()
{
    {
        std::lock_guard guard(m_state->lock);
        m_state->stopping = true;
    }
    m_state->changed.notify_all();
    if (m_http) {
        m_http->server.stop();
        m_http->thread.join();
    }
    m_raw.reset();
}

quint16 LocalHttpServer::port() const
{
    return m_http ? m_http->port : m_raw->port();
}

QUrl LocalHttpServer::origin() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

QUrl LocalHttpServer::url(const QString& pathAndQuery) const
{
    return QUrl(origin().toString() + pathAndQuery);
}

void LocalHttpServer::enqueue(ScriptedReply reply)
{
    std::lock_guard guard(m_state->lock);
    m_state->replies.push_back(std::move(reply));
}

void LocalHttpServer::setResponder(Responder responder)
{
    std::lock_guard guard(m_state->lock);
    m_state->responder = std::move(responder);
}

QList<RecordedRequest> LocalHttpServer::requests() const
{
    std::lock_guard guard(m_state->lock);
    return m_state->requests;
}

bool LocalHttpServer::waitForRequests(qsizetype count, std::chrono::milliseconds timeout) const
{
    std::unique_lock guard(m_state->lock);
    return m_state->changed.wait_for(
        guard, timeout, [&] { return m_state->requests.size() >= count; });
}

int LocalHttpServer::acceptedConnections() const
{
    return m_state->acceptedConnections;
}

quint16 LocalHttpServer::closedPort()
{
    quint16 port = 0;
    ::close(bindLoopbackSocket(&port));
    return port;
}

} // namespace vocapel::test
