#include "FileSupport.h"

#include "Util/FileError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vocapel::FileSupport {

void writeAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(FileError::Kind::writeFailed, path, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileError(FileError::Kind::writeFailed, path, reason);
    }
    if (!file.commit())
        throw FileError(FileError::Kind::writeFailed, path, file.errorString());
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path))
            throw FileError(FileError::Kind::noSuchFile, path);
        throw FileError(FileError::Kind::readFailed, path, file.errorString());
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw FileError(FileError::Kind::readFailed, path, file.errorString());
    return bytes;
}

} // namespace vocapel::FileSupport
