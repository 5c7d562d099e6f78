#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace vocapel {

// Releasing the handle cancels the timer without running it.
using TimerHandle = std::shared_ptr<void>;
// Runs `fire` once on the main thread after `delay`, unless the handle was released first.
using Timer
    = std::function<TimerHandle(std::chrono::milliseconds delay, std::function<void()> fire)>;

// A one-shot timer on the main thread's event loop. The handle may be released from inside
// `fire`.
TimerHandle mainThreadTimer(std::chrono::milliseconds delay, std::function<void()> fire);

} // namespace vocapel
