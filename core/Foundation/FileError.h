#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// A failed file-system operation, with the path and the system's reason.
class FileError : public LocalizedError {
public:
    enum class Kind {
        noSuchFile,
        readFailed,
        writeFailed,
        createDirectoryFailed,
        removeFailed,
        moveFailed
    };

    // The usual reasons a save fails, which the user is told in their own words.
    enum class Cause { other, noPermission, readOnly, diskFull, folderMissing };

    // `systemError`: the system's error number (errno) of the failing call, 0 when none is
    // known; it picks the cause, `reason` is the system's own text for any other.
    FileError(Kind kind, QString path, QString reason = {}, int systemError = 0)
        : m_kind(kind)
        , m_path(std::move(path))
        , m_reason(std::move(reason))
        , m_systemError(systemError)
    {
    }

    Kind kind() const { return m_kind; }
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }
    int systemError() const { return m_systemError; }
    Cause cause() const { return causeOf(m_systemError); }
    // A failed save names the folder and, for the usual causes, says why in Japanese.
    QString description() const override;
    // English, for the log: what failed on which path, and why.
    QString logDescription() const;

    // The cause of a system error number; `other` for any it does not know.
    static Cause causeOf(int systemError);

private:
    Kind m_kind;
    QString m_path;
    QString m_reason;
    int m_systemError = 0;
};

} // namespace vocapel
