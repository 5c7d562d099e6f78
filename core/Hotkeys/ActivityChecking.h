#pragma once

namespace vocapel {

// Whether this program is the active one, which the key capture needs to know.
class ActivityChecking {
public:
    virtual ~ActivityChecking() = default;
    // `keyboardGrabbed`: the key capture holds the whole keyboard, during which the window
    // system reports us inactive although the input focus stays in our window.
    virtual bool isApplicationActive(bool keyboardGrabbed) const = 0;
};

} // namespace vocapel
