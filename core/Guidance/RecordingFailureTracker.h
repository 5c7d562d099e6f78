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
    // The date of the last successful request per history time stamp.
    QMap<QString, QDateTime> successes;

    // Counts one failure of the recording, remembering when it first failed; without a
    // time stamp nothing happens.
    void failed(const std::optional<QString>& timestamp, const QDateTime& at);

    // The hint that this recording keeps failing while another one succeeded after its
    // first failure (a likely safety block on what was said), from its third failure on.
    // None for a block, whose cause already says so.
    std::optional<QString> hint(
        const std::optional<QString>& timestamp, const RecentAPIErrorKind& kind) const;

    bool operator==(const RecordingFailureTracker&) const = default;
};

} // namespace vocapel
