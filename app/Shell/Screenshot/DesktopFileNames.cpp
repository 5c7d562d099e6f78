#include "Shell/Screenshot/DesktopFileNames.h"

#include "Shell/Screenshot/ScreenshotFileManaging.h"

#include <QDir>

namespace vocapel::DesktopFileNames {

QString firstFree(ScreenshotFileManaging& files, const QString& directory, const QString& stem,
    const QString& extension)
{
    const QDir folder(directory);
    QString candidate = folder.filePath(stem + u'.' + extension);
    for (qint64 counter = 2; files.fileExists(candidate); ++counter)
        candidate = folder.filePath(stem + QStringLiteral(" (%1).").arg(counter) + extension);
    return candidate;
}

} // namespace vocapel::DesktopFileNames
