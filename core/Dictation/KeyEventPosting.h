#pragma once

namespace vocapel {

// Synthetic paste and copy keystrokes sent to the application that has the keyboard
// focus.
class KeyEventPosting {
public:
    virtual ~KeyEventPosting() = default;

    // Whether keystrokes can be posted at all; asks the user nothing.
    virtual bool isTrusted() const = 0;
    // Posts the paste chord (key down and key up). Failures are ignored.
    virtual void postPaste() = 0;
    // Posts the copy chord (key down and key up). Failures are ignored.
    virtual void postCopy() = 0;
};

} // namespace vocapel
