#pragma once

namespace vocapel {

// Which configured hotkey the settings page is capturing a new key for.
struct HotkeyCaptureTarget {
    auto operator<=>(const HotkeyCaptureTarget&) const = default;
};

} // namespace vocapel
