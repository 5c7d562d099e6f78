#pragma once

namespace vocapel {

// Which hotkeys could not be registered, as the home page reports it.
struct HotkeyRegistrationFailureState {
    bool operator==(const HotkeyRegistrationFailureState&) const = default;
};

} // namespace vocapel
