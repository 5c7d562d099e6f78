#pragma once

#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace vocapel::test {

// Waits for `condition` without handling events, so that no outcome queued for the main
// thread (a job's result, a timer) arrives meanwhile. False when `timeoutMs` passed first.
inline bool waitWithoutEvents(const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::yieldCurrentThread();
    }
    return true;
}

} // namespace vocapel::test
