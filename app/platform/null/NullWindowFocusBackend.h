#pragma once

#include "platform/WindowFocusBackend.h"

namespace vocapel {

// Stands in where the window system cannot be asked (no X display): no window is known to
// be in front and nothing is activated.
class NullWindowFocusBackend final : public WindowFocusBackend {
public:
    std::optional<WindowId> frontmostForeignWindow() override { return std::nullopt; }
    bool activate(WindowId) override { return false; }
    void showOnAllDesktops(WindowId) override { }
};

} // namespace vocapel
