#pragma once

#include <QtGlobal>
#include <functional>
#include <optional>

namespace vocapel {

// Hears left and right mouse-button presses anywhere on the desktop, without taking them
// from the program they go to. Main thread only.
class GlobalMouseMonitor {
public:
    using Handle = quint64;
    // Runs for each press, after the event has been read; the pointer's position is the
    // program's QCursor::pos().
    using Handler = std::function<void()>;

    virtual ~GlobalMouseMonitor() = default;

    // Starts listening; none when the desktop cannot tell us of presses.
    virtual std::optional<Handle> addPressHandler(Handler handler) = 0;
    // An unknown handle is ignored.
    virtual void removePressHandler(Handle handle) = 0;
};

} // namespace vocapel
