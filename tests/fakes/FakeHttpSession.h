#pragma once

#include "Net/HTTPSession.h"

#include <QList>
#include <chrono>
#include <deque>
#include <functional>
#include <mutex>

namespace vocapel::test {

// An HTTPSession whose exchanges the test scripts one by one: each step answers one
// request (or throws, e.g. a UrlLoadingError), after an optional pause. Requests are
// recorded. Running out of steps throws std::logic_error.
class FakeHttpSession final : public HTTPSession {
public:
    using Step = std::function<HttpResult(const HttpRequest&)>;

    void enqueue(Step step);
    // An answer with this status and body.
    void enqueueReply(int status, const QByteArray& body,
        std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // A transport failure with this URL-loading code.
    void enqueueFailure(int code, std::chrono::milliseconds delay = std::chrono::milliseconds(0));

    QList<HttpRequest> requests() const;

    HttpResult data(const HttpRequest& request) override;

private:
    mutable std::mutex m_lock;
    std::deque<Step> m_steps;
    QList<HttpRequest> m_requests;
};

} // namespace vocapel::test
