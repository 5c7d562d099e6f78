#pragma once

#include <QDateTime>

namespace vocapel {

// The program's two clocks: the calendar (history days, usage, the launch date) and the
// reference clock the state machines and the status line run on.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime currentDate() const = 0;
    // Seconds since 2001-01-01 00:00:00 UTC.
    virtual double referenceSeconds() const = 0;
};

} // namespace vocapel
