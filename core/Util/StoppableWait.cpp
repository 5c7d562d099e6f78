#include "StoppableWait.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vocapel {

bool waitUnlessStopped(double seconds, const std::stop_token& stop)
{
    using Clock = std::chrono::steady_clock;
    if (seconds > 0) {
        std::mutex mutex;
        std::condition_variable_any wakeUp;
        std::unique_lock lock(mutex);
        const auto deadline = Clock::now()
            + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
        wakeUp.wait_until(lock, stop, deadline, [] { return false; });
    }
    return !stop.stop_requested();
}

} // namespace vocapel
