#pragma once

#include "Net/HTTPSession.h"
#include "Net/UrlLoadingError.h"

#include <QList>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace vocapel::test {

// An HTTPSession whose every exchange blocks until the test answers it with `release`, so
// an upload lasts exactly as long as the test wants. Requests are recorded. Destroying the
// session lets a still-blocked exchange fail.
class GatedHttpSession final : public HTTPSession {
public:
    ~GatedHttpSession() override { release(std::nullopt); }

    // Answers the waiting exchange (and the next ones) with this status; none is a
    // transport failure.
    void release(std::optional<int> status)
    {
        std::lock_guard lock(m_lock);
        m_answer = status;
        m_released = true;
        m_changed.notify_all();
    }
    // Makes the next exchange wait again.
    void close()
    {
        std::lock_guard lock(m_lock);
        m_released = false;
    }

    qsizetype requestCount() const
    {
        std::lock_guard lock(m_lock);
        return m_requests.size();
    }
    QList<HttpRequest> requests() const
    {
        std::lock_guard lock(m_lock);
        return m_requests;
    }

    HttpResult data(const HttpRequest& request) override
    {
        std::unique_lock lock(m_lock);
        m_requests.append(request);
        m_changed.wait(lock, [this] { return m_released; });
        if (!m_answer)
            throw UrlLoadingError(UrlLoadingError::CannotConnectToHost);
        HttpResult result;
        result.response.status = *m_answer;
        return result;
    }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    QList<HttpRequest> m_requests;
    bool m_released = false;
    std::optional<int> m_answer;
};

} // namespace vocapel::test
