#pragma once

#include <QtGlobal>

namespace vocapel {

// Keys the paste service sends with the command modifier. The values are the
// virtual key codes of the ANSI layout; each backend maps them to its own keys.
enum class CommandKey : quint16 {
    c = 8,
    v = 9,
};

// Posts synthetic keystrokes to whatever window has the keyboard focus.
class KeyEventBackend {
public:
    virtual ~KeyEventBackend() = default;

    // Whether this backend can post keystrokes on this desktop at all. Decided once.
    virtual bool isAvailable() const = 0;
    // Posts key down and key up of `key` with only the command modifier held, whatever
    // modifiers the user still holds: the paste (v) or copy (c) command of the focused
    // window. Where that window pastes or copies with other keys, the backend posts
    // those; where no key copies without harm, the copy puts the window's selection on
    // the clipboard by other means. False when nothing could be posted.
    virtual bool postCommandKey(CommandKey key) = 0;
};

} // namespace vocapel
