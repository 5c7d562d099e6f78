#pragma once

namespace vocapel {

// Where a screenshot goes.
enum class ScreenshotTarget { clipboard, desktop };

namespace ScreenshotTargets {

struct Flags {
    bool clipboard = false;
    bool desktop = false;
    bool operator==(const Flags&) const = default;
};

// The destinations after switching `turningOff` off. The other one is switched on when it
// was off, so at least one destination always stays on.
Flags toggled(bool clipboard, bool desktop, ScreenshotTarget turningOff);

} // namespace ScreenshotTargets

} // namespace vocapel
