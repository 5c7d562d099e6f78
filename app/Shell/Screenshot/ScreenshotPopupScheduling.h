#pragma once

#include <functional>
#include <memory>

namespace vocapel {

// A scheduled action of the pop-up, stopped before it runs.
class ScreenshotPopupTimer {
public:
    virtual ~ScreenshotPopupTimer() = default;
    // Idempotent.
    virtual void invalidate() = 0;
};

// Runs the pop-up's delayed close. Main thread only.
class ScreenshotPopupScheduling {
public:
    virtual ~ScreenshotPopupScheduling() = default;
    // Runs `action` once on the main thread after `seconds`.
    virtual std::unique_ptr<ScreenshotPopupTimer> schedule(
        double seconds, std::function<void()> action)
        = 0;
};

} // namespace vocapel
