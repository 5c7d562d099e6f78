#include "ProviderRequest.h"

#include "Foundation/LogNumbers.h"
#include "Foundation/StoppableWait.h"
#include "Net/UrlLoadingError.h"

namespace vocapel {

bool isUsableOrigin(const QUrl& origin)
{
    return origin.isValid() && !origin.scheme().isEmpty() && !origin.host().isEmpty();
}

std::optional<QUrl> endpoint(const QUrl& origin, const QString& path, const QString& query)
{
    if (!isUsableOrigin(origin))
        return std::nullopt;
    QUrl url = origin;
    url.setPath(path, QUrl::DecodedMode);
    if (query.isEmpty())
        url.setQuery(QString());
    else
        url.setQuery(query, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

ProviderRequest::ProviderRequest(HTTPSession& session, std::chrono::milliseconds retryDelay,
    const GeminiGenerateContext* context, QString sendLine,
    std::function<QString(Seconds elapsed)> failLine, FailureLines failureLines, Clock clock)
    : m_session(session)
    , m_retryDelay(retryDelay)
    , m_context(context)
    , m_sendLine(std::move(sendLine))
    , m_failLine(std::move(failLine))
    , m_failureLines(failureLines)
    , m_clock(clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); }))
{
}

void ProviderRequest::write(const QString& line) const
{
    if (m_context)
        m_context->write(line);
}

void ProviderRequest::writeFailLine(Seconds elapsed) const
{
    if (m_context && m_failLine)
        m_context->write(m_failLine(elapsed));
}

ProviderRequest::Answer ProviderRequest::send(const HttpRequest& request)
{
    const std::stop_token stop = m_context ? m_context->stopToken : std::stop_token();
    for (bool first = true;; first = false) {
        write(m_sendLine);
        const std::chrono::steady_clock::time_point start = m_clock();
        try {
            HttpResult result = m_session.data(request);
            return {std::move(result), m_clock() - start};
        } catch (const UrlLoadingError& error) {
            const Seconds elapsed = m_clock() - start;
            const bool retry = first && elapsed < quickFailureLimit && !stop.stop_requested()
                && UrlLoadingError::isRetryableConnectionCode(error.code());
            if (retry || m_failureLines == FailureLines::everyAttempt)
                writeFailLine(elapsed);
            if (!retry)
                throw;
            // The text names the usual one-second pause whatever the delay in force.
            write(QStringLiteral("api auto-retry after=1.0s code=")
                + LogNumbers::decimal(error.code()) + QStringLiteral(" elapsed=")
                + LogNumbers::oneDecimal(elapsed.count()) + QStringLiteral(" mode=")
                + (m_context ? m_context->mode : QString()));
            if (!waitUnlessStopped(m_retryDelay, stop))
                throw;
        } catch (...) {
            if (m_failureLines == FailureLines::everyAttempt)
                writeFailLine(m_clock() - start);
            throw;
        }
    }
}

} // namespace vocapel
