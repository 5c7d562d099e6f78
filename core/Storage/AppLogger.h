#pragma once

#include <QString>
#include <mutex>

namespace vocapel {

// Appends diagnostic lines to "vocapel.log" in the data directory. Never fails from the
// caller's point of view; starts the file afresh once it has grown past 500,000 bytes.
// Any number of loggers may write the same file: each line is one append-mode write.
class AppLogger {
public:
    static constexpr qint64 sizeLimit = 500000;

    explicit AppLogger(const QString& directory);

    const QString& path() const { return m_path; }
    void log(const QString& message);
    // The last `lines` lines of the log, without a final newline.
    QString tail(int lines);

private:
    QString m_path;
    std::mutex m_lock;
};

} // namespace vocapel
