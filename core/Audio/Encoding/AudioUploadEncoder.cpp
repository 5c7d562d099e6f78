#include "AudioUploadEncoder.h"

#include "Foundation/FileSupport.h"
#include "Foundation/UuidText.h"

#include <QDir>
#include <QFile>

namespace vocapel::AudioUploadEncoder {

QByteArray m4aData(const QByteArray& wavData, RecordingAudioWriting& writer)
{
    const QString path
        = QDir(QDir::tempPath()).filePath(UuidText::newUpperCase() + QStringLiteral(".m4a"));
    struct RemoveOnExit {
        const QString& path;
        ~RemoveOnExit() { QFile::remove(path); }
    } removeM4a{path};

    writer.writeM4A(wavData, QUrl::fromLocalFile(path));
    return FileSupport::readAll(path);
}

} // namespace vocapel::AudioUploadEncoder
