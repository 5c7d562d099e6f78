#pragma once

#include "Shell/Screenshot/ScreenshotSelection.h"

#include <functional>

namespace vocapel {

// Lets the user select the region of a screenshot. Main thread only.
class ScreenshotSessioning {
public:
    using SelectionHandler = std::function<void(const ScreenshotSelection&)>;
    using CancelHandler = std::function<void()>;

    virtual ~ScreenshotSessioning() = default;

    // Whether the overlays are shown.
    virtual bool isActive() const = 0;
    // Shows the overlays; one of the handlers runs once when the session ends. Ignored
    // while a session runs.
    virtual void start(SelectionHandler onSelection, CancelHandler onCancel) = 0;
    // Ends a running session as canceled; nothing when idle.
    virtual void cancel() = 0;
};

} // namespace vocapel
