#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// A capture that gave no usable picture.
class ScreenshotServiceError : public LocalizedError {
public:
    enum class Kind { captureFailed, invalidImage, jpegConversionFailed };

    ScreenshotServiceError(Kind kind)
        : m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }
    QString description() const override;
    bool operator==(const ScreenshotServiceError& other) const { return m_kind == other.m_kind; }

private:
    Kind m_kind;
};

} // namespace vocapel
