#include "Shell/Screenshot/SystemScreenshotFileManager.h"

#include "Foundation/FileError.h"
#include "Foundation/FileSupport.h"

#include <QFile>
#include <QFileInfo>

namespace vocapel {

void SystemScreenshotFileManager::createDirectory(const QString& path)
{
    FileSupport::makeDirectory(path);
}

bool SystemScreenshotFileManager::fileExists(const QString& path)
{
    // A dangling link is something at the path too: a move onto it would replace it.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

void SystemScreenshotFileManager::write(const QByteArray& bytes, const QString& path)
{
    FileSupport::writeAtomically(path, bytes);
}

void SystemScreenshotFileManager::moveItem(const QString& from, const QString& to)
{
    // QFile::rename refuses an existing target, unlike rename(2), which would replace a
    // file made at `to` after the caller looked.
    QFile file(from);
    if (!file.rename(to))
        throw FileError(FileError::Kind::moveFailed, to, file.errorString());
}

void SystemScreenshotFileManager::removeItem(const QString& path)
{
    QFile::remove(path);
}

} // namespace vocapel
