#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// Why the media module (MediaModule) cannot be used: every encode and decode then fails
// with this error, and the program itself goes on.
class MediaModuleError : public LocalizedError {
public:
    enum class Kind {
        // No module file where the program looks for it.
        notFound,
        // A file is there, but the system cannot load it as a library.
        loadFailed,
        // A library is there, but not the module of this version of the program.
        notThisVersion,
    };

    // `file`: the module's path (notFound: its file name); `reason`: the system's text.
    MediaModuleError(Kind kind, QString file, QString reason = {})
        : m_kind(kind)
        , m_file(std::move(file))
        , m_reason(std::move(reason))
    {
    }

    Kind kind() const { return m_kind; }
    const QString& file() const { return m_file; }
    QString description() const override;

private:
    Kind m_kind;
    QString m_file;
    QString m_reason;
};

} // namespace vocapel
