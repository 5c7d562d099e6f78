#pragma once

#include <chrono>
#include <stop_token>

namespace vocapel {

// Waits `duration` on the monotonic clock, or less when a stop is requested. Returns false
// when a stop was requested before or during the wait. Used for the pause before a
// client's automatic resend, so that a cancelled request ends at once.
bool waitUnlessStopped(std::chrono::steady_clock::duration duration, const std::stop_token& stop);

} // namespace vocapel
