#pragma once

namespace vocapel {

// What the fn-key monitor has seen of the fn key and its chords; the default is nothing
// pressed.
struct FnKeyState {
    bool operator==(const FnKeyState&) const = default;
};

} // namespace vocapel
