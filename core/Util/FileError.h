#pragma once

#include "Util/LocalizedError.h"

namespace vocapel {

// A failed file-system operation on one path. The description names the file (not its
// folder) and adds the system's reason when there is one.
class FileError : public LocalizedError {
public:
    enum class Kind { noSuchFile, readFailed, writeFailed, createDirectoryFailed };

    FileError(Kind kind, QString path, QString reason = {})
        : m_kind(kind)
        , m_path(std::move(path))
        , m_reason(std::move(reason))
    {
    }

    Kind kind() const { return m_kind; }
    const QString& path() const { return m_path; }
    // The system's own text, e.g. "Permission denied"; may be empty.
    const QString& reason() const { return m_reason; }
    QString description() const override;

private:
    Kind m_kind;
    QString m_path;
    QString m_reason;
};

} // namespace vocapel
