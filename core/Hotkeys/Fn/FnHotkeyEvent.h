#pragma once

namespace vocapel {

// What one fn press produces: the press, another key or modifier joining it (a chord),
// and the release, which tells whether the press stayed alone.
struct FnHotkeyEvent {
    enum class Kind { pressed, chordDetected, released };

    Kind kind = Kind::pressed;
    bool chordFree = false; // only meaningful for `released`

    static FnHotkeyEvent pressed() { return {Kind::pressed, false}; }
    static FnHotkeyEvent chordDetected() { return {Kind::chordDetected, false}; }
    static FnHotkeyEvent released(bool chordFree) { return {Kind::released, chordFree}; }

    bool operator==(const FnHotkeyEvent& other) const
    {
        return kind == other.kind && (kind != Kind::released || chordFree == other.chordFree);
    }
};

} // namespace vocapel
