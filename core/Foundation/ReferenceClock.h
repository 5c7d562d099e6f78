#pragma once

#include <QDateTime>

// The clock of the recording state machine and the status line: seconds since
// 2001-01-01 00:00:00 UTC.
namespace vocapel::ReferenceClock {

double seconds(const QDateTime& date);
QDateTime date(double seconds);
// The system clock's current time on this scale.
double now();

} // namespace vocapel::ReferenceClock
