#include "FileSupport.h"

#include "Util/FileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStringDecoder>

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

void appendBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw FileError(FileError::Kind::writeFailed, path, file.errorString());
    if (file.write(bytes) != bytes.size())
        throw FileError(FileError::Kind::writeFailed, path, file.errorString());
    // An error while closing is ignored, as with any append.
}

std::optional<QByteArray> readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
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

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    // QString::fromUtf8 would silently substitute invalid sequences.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::optional<QString> readUtf8(const QString& path)
{
    const auto bytes = readBytes(path);
    if (!bytes)
        return std::nullopt;
    return decodeUtf8(*bytes);
}

QByteArray prettySortedJsonWithoutNewline(const QJsonObject& object)
{
    // QJsonObject keeps its keys sorted and Qt never escapes "/" or non-ASCII text.
    QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Indented);
    while (bytes.endsWith('\n'))
        bytes.chop(1);
    return bytes;
}

QByteArray prettySortedJson(const QJsonObject& object)
{
    return prettySortedJsonWithoutNewline(object) + '\n';
}

void makeDirectory(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return;
    if (!QDir().mkpath(path)) {
        const QString reason = info.exists() ? QStringLiteral("同じ名前のファイルがあります")
                                             : QStringLiteral("作成が拒否されました");
        throw FileError(FileError::Kind::createDirectoryFailed, path, reason);
    }
}

} // namespace vocapel::FileSupport
