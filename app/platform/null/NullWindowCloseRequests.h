#pragma once

#include "platform/WindowCloseRequests.h"

namespace vocapel {

// Stands in where there is no window manager to ask for a close: no request is ever heard.
class NullWindowCloseRequests final : public WindowCloseRequests {
public:
    void setHandler(Handler) override { }
};

} // namespace vocapel
