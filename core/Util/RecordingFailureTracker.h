#pragma once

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

    bool operator==(const RecordingFailureTracker&) const = default;
};

} // namespace vocapel
