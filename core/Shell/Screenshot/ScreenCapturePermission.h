#pragma once

namespace vocapel {

// Checks and requests the permission to capture the screen.
class ScreenCapturePermission {
public:
    virtual ~ScreenCapturePermission() = default;

    // Whether capturing is allowed now; never prompts.
    virtual bool isAllowed() = 0;
    // Asks the user for the permission where the desktop has such a prompt.
    virtual void request() = 0;
};

} // namespace vocapel
