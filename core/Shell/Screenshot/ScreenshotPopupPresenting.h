#pragma once

namespace vocapel {

// Shows the pop-up after a screenshot was taken.
class ScreenshotPopupPresenting {
public:
    virtual ~ScreenshotPopupPresenting() = default;
};

} // namespace vocapel
