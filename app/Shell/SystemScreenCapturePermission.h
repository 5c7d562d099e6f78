#pragma once

#include "Shell/Screenshot/ScreenCapturePermission.h"

namespace vocapel {

// An X11 desktop lets every client read the screen: always allowed, nothing to ask.
class SystemScreenCapturePermission final : public ScreenCapturePermission {
public:
    bool isAllowed() override { return true; }
    void request() override { }
};

} // namespace vocapel
