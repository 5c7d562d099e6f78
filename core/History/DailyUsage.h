#pragma once

#include <QtGlobal>

namespace vocapel {

// The statistics of one local day in "stats.json": {"gem": g, "req": n, "sec": s}.
struct DailyUsage {
    // Every request of the day, whichever provider served it.
    qint64 req = 0;
    double sec = 0; // recorded seconds, rounded to 0.1
    // The day's requests that went to Gemini; a day written before they were counted has
    // no "gem" and reads as 0.
    qint64 gem = 0;

    bool operator==(const DailyUsage&) const = default;
};

} // namespace vocapel
