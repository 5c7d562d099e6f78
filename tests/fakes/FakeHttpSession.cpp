#include "FakeHttpSession.h"

#include "Net/UrlLoadingError.h"

#include <stdexcept>
#include <thread>

namespace vocapel::test {

void FakeHttpSession::enqueue(Step step)
{
    std::lock_guard lock(m_lock);
    m_steps.push_back(std::move(step));
}

void FakeHttpSession::enqueueReply(
    int status, const QByteArray& body, std::chrono::milliseconds delay)
{
    enqueue([status, body, delay](const HttpRequest& request) {
        std::this_thread::sleep_for(delay);
        HttpResult result;
        result.body = body;
        result.response.status = status;
        result.response.url = request.url;
        return result;
    });
}

void FakeHttpSession::enqueueFailure(int code, std::chrono::milliseconds delay)
{
    enqueue([code, delay](const HttpRequest&) -> HttpResult {
        std::this_thread::sleep_for(delay);
        throw UrlLoadingError(code);
    });
}

QList<HttpRequest> FakeHttpSession::requests() const
{
    std::lock_guard lock(m_lock);
    return m_requests;
}

HttpResult FakeHttpSession::data(const HttpRequest& request)
{
    Step step;
    {
        std::lock_guard lock(m_lock);
        m_requests.append(request);
        if (m_steps.empty())
            throw std::logic_error("FakeHttpSession: no scripted step left");
        step = std::move(m_steps.front());
        m_steps.pop_front();
    }
    return step(request);
}

} // namespace vocapel::test
