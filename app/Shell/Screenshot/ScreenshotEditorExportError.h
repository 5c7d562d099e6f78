#pragma once

#include "Foundation/LocalizedError.h"

namespace vocapel {

// The edited picture could not be encoded.
class ScreenshotEditorExportError : public LocalizedError {
public:
    enum class Kind { encodingFailed };

    ScreenshotEditorExportError(Kind kind = Kind::encodingFailed)
        : m_kind(kind)
    {
    }

    Kind kind() const { return m_kind; }
    // "画像を書き出せませんでした"
    QString description() const override;
    bool operator==(const ScreenshotEditorExportError& other) const
    {
        return m_kind == other.m_kind;
    }

private:
    Kind m_kind;
};

} // namespace vocapel
