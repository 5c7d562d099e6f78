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

    FileError(Kind kind, QString path, QString reason = {})
        : m_kind(kind)
        , m_path(std::move(path))
        , m_reason(std::move(reason))
    {
    }

    Kind kind() const { return m_kind; }
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }
    QString description() const override;

private:
    Kind m_kind;
    QString m_path;
    QString m_reason;
};

} // namespace vocapel
