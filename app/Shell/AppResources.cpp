#include "Shell/AppResources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vocapel::AppResources {

namespace {

// The executable's folder and up to three above it, each with "resources" or
// "share/vocapel/resources".
std::optional<QString> find()
{
    QDir dir(QCoreApplication::applicationDirPath());
    for (int level = 0; level < 4; ++level) {
        for (const QString& candidate :
            {QStringLiteral("resources"), QStringLiteral("share/vocapel/resources")}) {
            const QFileInfo info(dir.filePath(candidate));
            if (info.isDir())
                return info.canonicalFilePath();
        }
        if (!dir.cdUp())
            break;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> directory()
{
    // Found once: the executable does not move while it runs.
    static const std::optional<QString> found = find();
    return found;
}

std::optional<QString> file(const QString& relativePath)
{
    const std::optional<QString> root = directory();
    if (!root)
        return std::nullopt;
    const QString path = QDir(*root).filePath(relativePath);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

} // namespace vocapel::AppResources
