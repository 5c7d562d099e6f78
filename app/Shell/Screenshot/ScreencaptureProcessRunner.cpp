#include "Shell/Screenshot/ScreencaptureProcessRunner.h"

#include "Foundation/FileError.h"
#include "Foundation/FileSupport.h"
#include "Shell/Screenshot/ScreenshotImageEncoding.h"
#include "Shell/Screenshot/ScreenshotServiceError.h"
#include "platform/ScreenGeometry.h"
#include "platform/ScreenGrabber.h"

namespace vocapel {

QStringList ScreencaptureProcessRunner::arguments(const QRect& rect, const QString& path)
{
    return {QStringLiteral("-x"),
        QStringLiteral("-R%1,%2,%3,%4")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height()),
        QStringLiteral("-t"), QStringLiteral("png"), path};
}

void ScreencaptureProcessRunner::capture(const QRect& rect, const QString& path)
{
    const QImage image = ScreenGrabber::grab(
        ScreenGeometry::fromCaptureRegion(rect, ScreenGeometry::primaryTop()));
    if (image.isNull())
        throw ScreenshotServiceError(ScreenshotServiceError::Kind::captureFailed);
    const std::optional<QByteArray> png = ScreenshotImageEncoding::pngRecordingScale(image);
    if (!png)
        throw ScreenshotServiceError(ScreenshotServiceError::Kind::captureFailed);
    try {
        FileSupport::writeAtomically(path, *png);
    } catch (const FileError&) {
        throw ScreenshotServiceError(ScreenshotServiceError::Kind::captureFailed);
    }
}

} // namespace vocapel
