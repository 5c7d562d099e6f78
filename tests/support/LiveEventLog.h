#pragma once

#include "Live/LiveTranscribeClientProtocol.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace vocapel::test {

// Collects the events a live client hands out, from whatever thread.
class LiveEventLog {
public:
    LiveTranscribeClientProtocol::EventHandler handler()
    {
        return [this](const LiveTranscribeEvent& event) {
            {
                std::lock_guard lock(m_mutex);
                m_events.push_back(event);
            }
            m_changed.notify_all();
        };
    }

    std::vector<LiveTranscribeEvent> events() const
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }

    // False when fewer than `count` events arrived within the time.
    bool waitFor(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5))
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return m_events.size() >= count; });
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<LiveTranscribeEvent> m_events;
};

} // namespace vocapel::test
