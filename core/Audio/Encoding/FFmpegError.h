#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// A failure reported by the media library while reading, decoding, encoding or writing
// audio. The description is the library's own text for the code.
class FFmpegError : public LocalizedError {
public:
    FFmpegError(int code, QString text)
        : m_code(code)
        , m_text(std::move(text))
    {
    }

    // The library's negative error code.
    int code() const { return m_code; }
    QString description() const override { return m_text; }

private:
    int m_code;
    QString m_text;
};

} // namespace vocapel
