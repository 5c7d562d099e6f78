#pragma once

#include "Audio/RecorderProtocol.h"

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace vocapel::test {

// A recorder whose start can be held at a gate or made to fail, and whose stop returns
// a prepared recording. Start runs on a worker thread, everything else on the test's.
class FakeRecorder final : public RecorderProtocol {
public:
    void start(const QString& inputDeviceUID, LevelCallback onLevel, ChunkCallback onChunk) override
    {
        std::unique_lock lock(m_lock);
        m_startedUIDs.append(inputDeviceUID);
        m_hadChunkCallback = static_cast<bool>(onChunk);
        m_onLevel = std::move(onLevel);
        ++m_entered;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_holding; });
        if (m_failure) {
            const std::exception_ptr failure = m_failure;
            m_failure = nullptr;
            std::rethrow_exception(failure);
        }
        m_running = true;
    }

    RecordedAudio stop() override
    {
        std::lock_guard lock(m_lock);
        ++m_stops;
        m_running = false;
        return m_next;
    }

    // The next starts wait until release().
    void hold()
    {
        std::lock_guard lock(m_lock);
        m_holding = true;
    }
    void release()
    {
        std::lock_guard lock(m_lock);
        m_holding = false;
        m_changed.notify_all();
    }
    void failNextStart(std::exception_ptr failure)
    {
        std::lock_guard lock(m_lock);
        m_failure = std::move(failure);
    }
    // What the next stops return.
    void willReturn(RecordedAudio recording)
    {
        std::lock_guard lock(m_lock);
        m_next = std::move(recording);
    }
    // Calls the level callback of the last start, as the audio thread would.
    void reportLevel(float level)
    {
        LevelCallback callback;
        {
            std::lock_guard lock(m_lock);
            callback = m_onLevel;
        }
        if (callback)
            callback(level);
    }

    int startsEntered() const
    {
        std::lock_guard lock(m_lock);
        return m_entered;
    }
    int stops() const
    {
        std::lock_guard lock(m_lock);
        return m_stops;
    }
    bool running() const
    {
        std::lock_guard lock(m_lock);
        return m_running;
    }
    QStringList startedUIDs() const
    {
        std::lock_guard lock(m_lock);
        return m_startedUIDs;
    }
    // Forgets the devices of the starts so far.
    void clearStartedUIDs()
    {
        std::lock_guard lock(m_lock);
        m_startedUIDs.clear();
    }
    bool hadChunkCallback() const
    {
        std::lock_guard lock(m_lock);
        return m_hadChunkCallback;
    }

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_holding = false;
    std::exception_ptr m_failure;
    RecordedAudio m_next;
    LevelCallback m_onLevel;
    QStringList m_startedUIDs;
    bool m_hadChunkCallback = false;
    bool m_running = false;
    int m_entered = 0;
    int m_stops = 0;
};

} // namespace vocapel::test
