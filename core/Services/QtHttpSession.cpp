#include "QtHttpSession.h"

#include "Services/UrlLoadingError.h"
#include "Util/WorkerThread.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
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

QNetworkReply* send(QNetworkAccessManager& manager, const QNetworkRequest& request,
    const QByteArray& method, const QByteArray& body)
{
    if (method == "GET" && body.isEmpty())
        return manager.get(request);
    if (method == "HEAD")
        return manager.head(request);
    if (method == "POST")
        return manager.post(request, body);
    if (method == "PUT")
        return manager.put(request, body);
    return manager.sendCustomRequest(request, method, body);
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
    if (error == QNetworkReply::NoError || (!isTransportError(error) && status.isValid())) {
        HttpResult result;
        result.body = reply->readAll();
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

QtHttpSession::QtHttpSession()
    : m_worker(std::make_unique<WorkerThread>(QStringLiteral("http-session")))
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
    auto exchange = std::make_shared<Exchange>();
    std::future<HttpResult> future = exchange->promise.get_future();
    m_worker->post([this, request, exchange] {
        if (m_closing || m_manager == nullptr) {
            exchange->promise.set_exception(
                std::make_exception_ptr(UrlLoadingError(UrlLoadingError::Cancelled)));
            return;
        }
        QNetworkReply* reply
            = send(*m_manager, networkRequest(request), request.method, request.body);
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
