#include "Shell/Screenshot/ScreenshotServiceError.h"

namespace vocapel {

QString ScreenshotServiceError::description() const
{
    switch (m_kind) {
    case Kind::captureFailed:
        return QStringLiteral("スクリーンショットを撮れませんでした");
    case Kind::invalidImage:
        return QStringLiteral("スクリーンショット画像を読み込めませんでした");
    case Kind::jpegConversionFailed:
        return QStringLiteral("JPEG に変換できませんでした");
    }
    return {};
}

} // namespace vocapel
