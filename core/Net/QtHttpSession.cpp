#include "QtHttpSession.h"

#include "Foundation/WorkerThread.h"
#include "Net/LowDelaySockets.h"
#include "Net/UrlLoadingError.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <cstring>
#include <future>
#include <memory>

namespace vocapel {

namespace {

// One exchange in flight; shared between the caller's future and the reply's handlers.
struct Exchange {
    std::promise<HttpResult> promise;
    bool settled = false;
    bool exchangeTimedOut = false;
};

// Errors Qt raises below HTTP: connection, socket, TLS and proxy failures. The others
// (content, protocol and server errors) only restate the status of a response that did
// arrive.
bool isTransportError(QNetworkReply::NetworkError error)
{
    return error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

int urlLoadingCode(QNetworkReply::NetworkError error, bool closing)
{
    switch (error) {
    case QNetworkReply::ContentReSendError:
        // The connection went away under the upload and Qt, whose own resend the one-shot
        // body refuses, gives up: the caller decides about a retry.
        return UrlLoadingError::NetworkConnectionLost;
    case QNetworkReply::ConnectionRefusedError:
        return UrlLoadingError::CannotConnectToHost;
    case QNetworkReply::RemoteHostClosedError:
        return UrlLoadingError::NetworkConnectionLost;
    case QNetworkReply::HostNotFoundError:
        return UrlLoadingError::CannotFindHost;
    case QNetworkReply::TimeoutError:
        return UrlLoadingError::TimedOut;
    case QNetworkReply::OperationCanceledError:
        // Nothing but the shutdown aborts a reply on purpose (the exchange limit is handled
        // before this), so any other cancellation is the transfer time-out firing.
        return closing ? UrlLoadingError::Cancelled : UrlLoadingError::TimedOut;
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return UrlLoadingError::NotConnectedToInternet;
    default:
        return UrlLoadingError::Unknown;
    }
}

bool holdsLineBreak(const QByteArray& text)
{
    return text.contains('\r') || text.contains('\n') || text.contains('\0');
}

QNetworkRequest networkRequest(const HttpRequest& request)
{
    QNetworkRequest result(request.url);
    for (const auto& [name, value] : request.headers)
        result.setRawHeader(name, value);
    result.setTransferTimeout(int(request.timeout.count()));
    result.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    result.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    result.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    result.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    result.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return result;
}

// A request body that can be read once only. Qt resends a request on its own when the
// connection drops early, which would hide the loss from the client (whose own rule allows
// one retry after a pause, logged) and could send one upload three times; Qt can only resend
// a body it can rewind, so this one refuses to rewind.
class OneShotUpload final : public QIODevice {
public:
    OneShotUpload(QByteArray bytes, QObject* parent)
        : QIODevice(parent)
        , m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override
    {
        return (m_bytes.size() - m_position) + QIODevice::bytesAvailable();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = std::min<qint64>(maxSize, m_bytes.size() - m_position);
        if (count <= 0)
            return m_position >= m_bytes.size() ? -1 : 0;
        std::memcpy(data, m_bytes.constData() + m_position, size_t(count));
        m_position += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray m_bytes;
    qint64 m_position = 0;
};

QNetworkReply* send(QNetworkAccessManager& manager, QNetworkRequest request,
    const QByteArray& method, const QByteArray& body)
{
    if (method == "GET" && body.isEmpty())
        return manager.get(request);
    if (method == "HEAD")
        return manager.head(request);
    // Read straight from the one-shot body, never from a copy Qt keeps for resending.
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    auto* upload = new OneShotUpload(body, nullptr);
    QNetworkReply* reply = method == "POST" ? manager.post(request, upload)
        : method == "PUT"                   ? manager.put(request, upload)
                                            : manager.sendCustomRequest(request, method, upload);
    upload->setParent(reply);
    return reply;
}

// Whether a body that came with no error is shorter than its Content-Length announced.
// Qt can end a reply whose peer hung up in the middle of the body as if it were complete
// (which of the two it reports depends on the order in which it reads the last bytes and
// the end of the stream), so such a body is the connection loss it is. Qt drops the header
// when it decompresses a body itself; an encoded body it leaves as it is is not checked.
bool endedShortOfItsLength(const QNetworkReply& reply, int status, qsizetype bodySize)
{
    if (reply.operation() == QNetworkAccessManager::HeadOperation || status == 204 || status == 304)
        return false;
    const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
    if (!encoding.isEmpty() && encoding != "identity")
        return false;
    bool announced = false;
    const qint64 length = reply.rawHeader("Content-Length").trimmed().toLongLong(&announced);
    return announced && bodySize < length;
}

void finish(QNetworkReply* reply, const std::shared_ptr<Exchange>& exchange, bool closing)
{
    if (exchange->settled)
        return;
    exchange->settled = true;
    reply->deleteLater();
    const auto error = reply->error();
    if (exchange->exchangeTimedOut) {
        exchange->promise.set_exception(
            std::make_exception_ptr(UrlLoadingError(UrlLoadingError::TimedOut)));
        return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A refusal is a refusal even when the peer hangs up before its body is complete (a
    // server turning down a large upload): its status and what came of the body are the
    // answer. A success cut short is not, as its content is incomplete.
    const bool refused = status.isValid() && (status.toInt() < 200 || status.toInt() > 299);
    if (error == QNetworkReply::NoError || (!isTransportError(error) && status.isValid())
        || refused) {
        HttpResult result;
        result.body = reply->readAll();
        if (!refused && endedShortOfItsLength(*reply, status.toInt(), result.body.size())) {
            exchange->promise.set_exception(
                std::make_exception_ptr(UrlLoadingError(UrlLoadingError::NetworkConnectionLost)));
            return;
        }
        result.response.status = status.toInt();
        result.response.headers = reply->rawHeaderPairs();
        result.response.url = reply->url();
        exchange->promise.set_value(std::move(result));
        return;
    }
    exchange->promise.set_exception(
        std::make_exception_ptr(UrlLoadingError(urlLoadingCode(error, closing))));
}

} // namespace

QtHttpSession::QtHttpSession(std::shared_ptr<LowDelaySockets> sockets)
    : m_sockets(std::move(sockets))
    , m_worker(std::make_unique<WorkerThread>(QStringLiteral("http-session")))
{
    // The manager must be born in the thread that runs its replies.
    m_worker->call([this] {
        m_manager = new QNetworkAccessManager(m_worker->context());
        m_manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
    });
}

QtHttpSession::~QtHttpSession()
{
    m_closing = true;
    m_worker->call([this] {
        const auto replies = m_manager->findChildren<QNetworkReply*>();
        for (QNetworkReply* reply : replies)
            reply->abort();
        delete m_manager;
        m_manager = nullptr;
    });
}

HttpResult QtHttpSession::data(const HttpRequest& request)
{
    m_worker->requireOtherThread("QtHttpSession::data");
    // Qt writes header values as they are: a line break inside one would start a header of
    // its own (a key read with "\r\nX-...: ..." in it), so such a request never leaves.
    for (const auto& [name, value] : request.headers) {
        if (holdsLineBreak(name) || holdsLineBreak(value))
            throw UrlLoadingError(UrlLoadingError::Unknown);
    }
    auto exchange = std::make_shared<Exchange>();
    std::future<HttpResult> future = exchange->promise.get_future();
    m_worker->post([this, request, exchange] {
        if (m_closing || m_manager == nullptr) {
            exchange->promise.set_exception(
                std::make_exception_ptr(UrlLoadingError(UrlLoadingError::Cancelled)));
            return;
        }
        // A kept-alive connection's socket exists already; a new one is set once it is made.
        if (m_sockets)
            m_sockets->applyToAll();
        QNetworkReply* reply
            = send(*m_manager, networkRequest(request), request.method, request.body);
        if (m_sockets) {
            QObject::connect(reply, &QNetworkReply::socketStartedConnecting, reply,
                [sockets = m_sockets] { sockets->applyToAll(); });
        }
        QObject::connect(reply, &QNetworkReply::finished, reply,
            [this, reply, exchange] { finish(reply, exchange, m_closing); });
        if (request.totalTimeout) {
            auto* limit = new QTimer(reply);
            limit->setSingleShot(true);
            QObject::connect(limit, &QTimer::timeout, reply, [reply, exchange] {
                if (exchange->settled)
                    return;
                exchange->exchangeTimedOut = true;
                reply->abort();
            });
            limit->start(request.totalTimeout->count());
        }
    });
    return future.get();
}

} // namespace vocapel
