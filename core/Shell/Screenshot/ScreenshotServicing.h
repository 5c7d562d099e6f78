#pragma once

namespace vocapel {

// Captures a region of the screen.
class ScreenshotServicing {
public:
    virtual ~ScreenshotServicing() = default;
};

} // namespace vocapel
