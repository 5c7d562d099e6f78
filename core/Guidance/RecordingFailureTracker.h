#pragma once

#include "Providers/RecentAPIErrorKind.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <optional>

namespace vocapel {

// Failures and successes of kept recordings, keyed by their history time stamp.
struct RecordingFailureTracker {
    struct Failure {
        int count = 0;
        QDateTime firstFailure;
        bool operator==(const Failure&) const = default;
    };

    QMap<QString, Failure> failures;
    // The date of the last successful request per history time stamp; only the newest
    // `keptSuccesses` are kept, which is all the hint needs.
    QMap<QString, QDateTime> successes;

    // The hint asks for the newest success of a recording other than the failing one:
    // the newest two successes always hold it.
    static constexpr int keptSuccesses = 2;

    // Counts one failure of the recording, remembering when it first failed; without a
    // time stamp nothing happens.
    void failed(const std::optional<QString>& timestamp, const QDateTime& at);

    // The recording succeeded at `at`; older successes beyond `keptSuccesses` go, so a
    // day of dictations keeps no list that grows.
    void succeeded(const QString& timestamp, const QDateTime& at);

    // The hint that this recording keeps failing while another one succeeded after its
    // first failure (a likely safety block on what was said), from its third failure on.
    // None for a block, whose cause already says so.
    std::optional<QString> hint(
        const std::optional<QString>& timestamp, const RecentAPIErrorKind& kind) const;

    bool operator==(const RecordingFailureTracker&) const = default;
};

} // namespace vocapel
