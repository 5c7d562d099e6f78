#pragma once

#include <QUuid>
#include <functional>
#include <utility>
#include <vector>

namespace vocapel {

// The job that opens one live session, as the main thread sees it: whether it has ended
// (the session is set up, or its start failed) and who waits for that. Main thread only.
class LiveConnectionTask {
public:
    explicit LiveConnectionTask(QUuid session)
        : m_session(session)
    {
    }

    // The live session the job belongs to.
    const QUuid& session() const { return m_session; }
    bool isFinished() const { return m_finished; }
    // Runs `continuation` once the job has ended; at once when it already has.
    void whenFinished(std::function<void()> continuation)
    {
        if (m_finished)
            continuation();
        else
            m_waiting.push_back(std::move(continuation));
    }
    void finish()
    {
        m_finished = true;
        for (std::function<void()>& continuation : std::exchange(m_waiting, {}))
            continuation();
    }

private:
    QUuid m_session;
    bool m_finished = false;
    std::vector<std::function<void()>> m_waiting;
};

} // namespace vocapel
