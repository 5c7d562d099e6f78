#include "Shell/Screenshot/ScreenshotEditorExportError.h"

namespace vocapel {

QString ScreenshotEditorExportError::description() const
{
    return QStringLiteral("画像を書き出せませんでした");
}

} // namespace vocapel
