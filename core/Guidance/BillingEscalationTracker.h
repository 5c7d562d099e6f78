#pragma once

#include <QDateTime>
#include <QList>

namespace vocapel {

// A rolling 300-second window of billing-related failures that reports a hit once it
// holds `threshold` of them.
struct BillingEscalationTracker {
    static constexpr qint64 windowSeconds = 300;

    // Oldest first.
    QList<QDateTime> failures;
    int threshold = 3;

    // Drops failures more than 300 s before `now` (one exactly 300 s old stays, as does
    // one after `now`), adds `now` and tells whether the window reached the threshold;
    // with `clearOnThreshold` a hit empties the window.
    bool record(const QDateTime& now, bool clearOnThreshold);

    bool operator==(const BillingEscalationTracker&) const = default;
};

} // namespace vocapel
