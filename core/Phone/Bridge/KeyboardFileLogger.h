#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

namespace vocapel {

// Appends time-stamped diagnostic lines to one file and keeps it bounded: a file grown
// past `maxBytes` is cut back to its newest whole lines (at most `retainedBytes`) before
// the next line. Never reports an error; a line that cannot be written is lost. All
// loggers of the process share one lock.
class KeyboardFileLogger {
public:
    static constexpr qint64 defaultMaxBytes = 262144;
    static constexpr qint64 defaultRetainedBytes = 131072;

    // Limits are brought to 1 <= retainedBytes <= maxBytes.
    explicit KeyboardFileLogger(
        QUrl url, qint64 maxBytes = defaultMaxBytes, qint64 retainedBytes = defaultRetainedBytes);

    const QUrl& url() const { return m_url; }
    qint64 maxBytes() const { return m_maxBytes; }
    qint64 retainedBytes() const { return m_retainedBytes; }

    // "yyyy-MM-dd HH:mm:ss.SSS <message>" in local time; line breaks become spaces.
    void append(const QString& message, const QDateTime& at) const noexcept;

private:
    void appendLocked(const QString& message, const QDateTime& at) const;

    QUrl m_url;
    qint64 m_maxBytes;
    qint64 m_retainedBytes;
};

} // namespace vocapel
