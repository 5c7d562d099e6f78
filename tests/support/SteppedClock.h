#pragma once

#include "Providers/ProviderRequest.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace vocapel::test {

// Monotonic time that moves only when the test moves it, from any thread (a server's
// handler may move it while the client waits). Timed code run on it measures exactly the
// steps the test made, however busy the machine is.
class SteppedClock {
public:
    std::chrono::steady_clock::time_point now() const
    {
        return std::chrono::steady_clock::time_point(std::chrono::milliseconds(m_ms.load()));
    }
    void advance(std::chrono::milliseconds step) { m_ms += step.count(); }

    ProviderRequest::Clock clock() const
    {
        return [this] { return now(); };
    }

private:
    std::atomic<std::int64_t> m_ms = 0;
};

} // namespace vocapel::test
