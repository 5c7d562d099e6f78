#pragma once

namespace vocapel {

// Checks and requests the permission to capture the screen.
class ScreenCapturePermission {
public:
    virtual ~ScreenCapturePermission() = default;
};

} // namespace vocapel
