#include "StoppableWait.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vocapel {

bool waitUnlessStopped(std::chrono::steady_clock::duration duration, const std::stop_token& stop)
{
    using Clock = std::chrono::steady_clock;
    if (duration > Clock::duration::zero()) {
        std::mutex mutex;
        std::condition_variable_any wakeUp;
        std::unique_lock lock(mutex);
        const auto deadline = Clock::now() + duration;
        wakeUp.wait_until(lock, stop, deadline, [] { return false; });
    }
    return !stop.stop_requested();
}

} // namespace vocapel
