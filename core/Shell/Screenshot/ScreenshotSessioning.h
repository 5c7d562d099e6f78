#pragma once

namespace vocapel {

// Lets the user select the region of a screenshot.
class ScreenshotSessioning {
public:
    virtual ~ScreenshotSessioning() = default;
};

} // namespace vocapel
