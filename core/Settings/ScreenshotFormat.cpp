#include "ScreenshotFormat.h"

namespace vocapel {

QString fileExtension(ScreenshotFormat format)
{
    return format == ScreenshotFormat::jpeg ? QStringLiteral("jpg") : QStringLiteral("png");
}

} // namespace vocapel
