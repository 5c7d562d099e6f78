#pragma once

#include "Shell/Screenshot/ScreenCapturePermission.h"

namespace vocapel::test {

// Allowed or not as set; counts the requests.
class FakeScreenCapturePermission final : public ScreenCapturePermission {
public:
    bool isAllowed() override { return allowed; }
    void request() override { ++requests; }

    bool allowed = true;
    int requests = 0;
};

} // namespace vocapel::test
