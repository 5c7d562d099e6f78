#pragma once

namespace vocapel {

// The settings page's key capture; the default is its initial state.
struct HotkeyCaptureStateMachine {
    bool operator==(const HotkeyCaptureStateMachine&) const = default;
};

} // namespace vocapel
