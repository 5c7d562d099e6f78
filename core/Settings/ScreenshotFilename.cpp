#include "ScreenshotFilename.h"

#include "Foundation/TextSupport.h"

namespace vocapel::ScreenshotFilename {

QString defaultTemplate()
{
    return QStringLiteral("ボカペル スクリーンショット {yyyy-MM-dd HH.mm.ss}");
}

QString normalizedTemplate(const QString& fileTemplate)
{
    if (TextSupport::trimmed(fileTemplate).isEmpty())
        return defaultTemplate();
    return fileTemplate;
}

} // namespace vocapel::ScreenshotFilename
