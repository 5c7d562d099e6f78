#pragma once

#include <functional>

namespace vocapel {

// Watches the fn key on its own across all applications.
class FnKeyMonitoring {
public:
    virtual ~FnKeyMonitoring() = default;

    // Called when another key or modifier joins an fn press.
    std::function<void()> onChordDetected;

    // (Re)starts watching; `onReleased` learns whether the press stayed alone. Watches
    // nothing where the desktop offers no way to see fn.
    virtual void start(std::function<void()> onPressed, std::function<void(bool)> onReleased) = 0;
    virtual void stop() = 0;
};

} // namespace vocapel
