#pragma once

#include <condition_variable>
#include <mutex>

namespace vocapel::test {

// Lets a test hold the calls of a fake service: while held, every call that passes the
// gate blocks until the test opens it.
class CallGate {
public:
    ~CallGate() { open(); }

    void hold()
    {
        std::lock_guard lock(m_mutex);
        m_held = true;
    }
    void open()
    {
        {
            std::lock_guard lock(m_mutex);
            m_held = false;
        }
        m_opened.notify_all();
    }
    // Called by the fake from the caller's thread.
    void pass()
    {
        std::unique_lock lock(m_mutex);
        m_opened.wait(lock, [this] { return !m_held; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_held = false;
};

} // namespace vocapel::test
