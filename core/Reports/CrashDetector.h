#pragma once

#include "Reports/RunningMarker.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace vocapel::CrashDetector {

// A crash log of the program found in the crash log folder.
struct CrashLogCandidate {
    QString name;
    QDateTime modified;
    bool operator==(const CrashLogCandidate&) const = default;
};

// How many characters of a crash log, and of the log tail sent with it, a report keeps.
inline constexpr int crashLimit = 60000;

// The first `crashLimit` characters of `text`.
QString trimmedCrashText(const QString& text);

// The crash log to report for the run of `marker`: none without a marker or while its
// process lives; else the latest of the candidates modified at or after the run's start (the
// first listed among equals), unless that one is `lastHandledFile` (then none, even when an
// older unhandled one exists).
std::optional<QString> pendingCrashFile(const std::optional<RunningMarker>& marker,
    bool isProcessAlive, const QList<CrashLogCandidate>& candidates,
    const std::optional<QString>& lastHandledFile);

// `text` with every occurrence of the home directory replaced by "~" (when it is not
// empty), then every occurrence of the user name by "<user>" (when it has at least two
// characters). Literal and case-sensitive: a path below the home keeps no trace of the name.
QString scrubbed(const QString& text, const QString& homeDirectory, const QString& userName);

} // namespace vocapel::CrashDetector
