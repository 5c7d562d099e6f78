#pragma once

#include <QtGlobal>

namespace vocapel {

// The statistics of one local day in "stats.json": {"req": n, "sec": s}.
struct DailyUsage {
    qint64 req = 0;
    double sec = 0; // recorded seconds, rounded to 0.1

    bool operator==(const DailyUsage&) const = default;
};

} // namespace vocapel
