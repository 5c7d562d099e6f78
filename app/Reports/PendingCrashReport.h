#pragma once

#include "Reports/BugReport.h"
#include "Reports/RunningMarker.h"

#include <QString>
#include <optional>

namespace vocapel {

class AppLogger;

// A crash of an earlier run waiting to be reported: that run's marker and the crash log
// chosen for it.
struct PendingCrashReport {
    RunningMarker marker;
    // The crash log's path.
    QString file;

    // The crash report: the crash log and the log's last 200 lines, both scrubbed of the
    // home directory and the user name and cut to 60000 characters, with the crashed run's
    // version and start. `error` goes in as it is. Throws FileError when the crash log cannot
    // be read as UTF-8 text.
    BugReport report(const std::optional<QString>& error, AppLogger& logger,
        const QString& homeDirectory, const QString& userName) const;

    // "自動: 前回の予期しない終了（<start in local time> に起動した回）".
    static QString message(const QDateTime& launchedAt);

    bool operator==(const PendingCrashReport&) const = default;
};

} // namespace vocapel
