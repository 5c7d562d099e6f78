#pragma once

#include "Hotkeys/Fn/FnKeyMonitoring.h"
#include "Hotkeys/Fn/FnKeyState.h"

namespace vocapel {

// The fn-key monitor. X11 reports no fn key (keyboards handle it in their firmware), so
// on this platform it installs nothing and fn alone never fires; the pages tell the user
// through their fn hint.
class FnKeyMonitor final : public FnKeyMonitoring {
public:
    ~FnKeyMonitor() override { stop(); }

    void start(std::function<void()> onPressed, std::function<void(bool)> onReleased) override;
    void stop() override;

    // Whether a key-event source is installed; never on this platform.
    bool isMonitoring() const { return false; }

private:
    FnKeyState m_state;
};

} // namespace vocapel
