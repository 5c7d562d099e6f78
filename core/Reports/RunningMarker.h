#pragma once

#include "Foundation/DataFile.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace vocapel {

// What a running program leaves in its data directory: when it started, which version it
// is and its process id. A marker still there at the next launch means the run did not end
// normally.
struct RunningMarker {
    QDateTime launchedAt;
    QString version;
    qint32 pid = 0;

    // One compact JSON object; the time in UTC with whole seconds ("2025-01-31T09:15:02Z").
    QByteArray encoded() const;
    // None unless all three members are there with their types and the time in that form.
    static std::optional<RunningMarker> decoded(const QByteArray& bytes);

    bool operator==(const RunningMarker&) const = default;
};

// Keeps "running.json" in one directory.
struct RunningMarkerStore {
    QString directory;

    static QString fileName() { return dataFileName(DataFile::runningMarker); }
    QString path() const;

    // The marker of an earlier run; none when the file is missing or unreadable.
    std::optional<RunningMarker> read() const;
    // Replaces the file as a whole; throws FileError.
    void write(const RunningMarker& marker) const;
    // Deletes the file; nothing happens when it is absent; throws FileError.
    void remove() const;
};

} // namespace vocapel
