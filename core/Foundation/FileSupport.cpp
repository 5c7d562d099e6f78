#include "FileSupport.h"

#include "Foundation/FileError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>

namespace vocapel::FileSupport {

namespace {

// Qt gives the system's reason only as text; the error number, which says in any language
// what the user can do about it, is still in errno right after the failing call.
void clearSystemError()
{
    errno = 0;
}

// The save failed in the call just made: the error with the system's reason and number.
FileError writeFailure(const QString& path, const QFileDevice& file)
{
    const int systemError = errno;
    switch (file.error()) {
    case QFileDevice::ResourceError: // no space left on the device
        return FileError(FileError::Kind::writeFailed, path, file.errorString(), ENOSPC);
    case QFileDevice::NoError:
        // A short write leaves no error of its own: the file system only says why when the
        // next write of the rest fails, which Qt does not attempt; in practice the disk
        // filled up.
        return FileError(FileError::Kind::writeFailed, path,
            QStringLiteral("書き込みが途中で止まりました。ディスクの空き容量を確認してください"));
    default:
        return FileError(FileError::Kind::writeFailed, path, file.errorString(), systemError);
    }
}

bool isTemporarySuffix(QStringView suffix)
{
    if (suffix.size() != 6)
        return false;
    for (const QChar c : suffix) {
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    return true;
}

} // namespace

void writeAtomically(const QString& path, const QByteArray& bytes)
{
    writeAtomically(path, QList<QByteArray>{bytes});
}

void writeAtomically(const QString& path, const QList<QByteArray>& pieces)
{
    // Unbuffered, so every byte reaches the file before commit() and a failure is seen
    // here: a buffered save flushes inside commit(), which ignores a failing last flush
    // and would replace the file with an empty or cut one (a full disk).
    QSaveFile file(path);
    clearSystemError();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw writeFailure(path, file);
    // Small pieces are gathered, so that they take no more writes than one buffer would.
    constexpr qsizetype gathered = 64 * 1024;
    QByteArray pending;
    const auto put = [&](const QByteArray& bytes) {
        return bytes.isEmpty() || file.write(bytes) == bytes.size();
    };
    bool written = true;
    clearSystemError();
    for (const QByteArray& piece : pieces) {
        if (pending.size() + piece.size() <= gathered) {
            pending += piece;
            continue;
        }
        written = put(pending) && (piece.size() < gathered || put(piece));
        pending = piece.size() < gathered ? piece : QByteArray();
        if (!written)
            break;
    }
    if (written)
        written = put(pending);
    if (!written || !file.flush() || file.error() != QFileDevice::NoError) {
        const FileError failure = writeFailure(path, file);
        file.cancelWriting();
        throw failure;
    }
    clearSystemError();
    if (!file.commit())
        throw writeFailure(path, file);
}

void appendBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    clearSystemError();
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
        throw writeFailure(path, file);
    // A last line without its line break (torn by a full disk or a crash, or saved by an
    // editor) would swallow the new one: start a fresh line, so it costs only itself.
    QByteArray data = bytes;
    const qint64 size = file.size();
    if (size > 0 && !data.startsWith('\n')) {
        char last = 0;
        clearSystemError();
        if (!file.seek(size - 1) || file.read(&last, 1) != 1)
            throw writeFailure(path, file);
        if (last != '\n')
            data.prepend('\n');
    }
    // One unbuffered write: the bytes are in the file once it returns, and a short write
    // is seen here instead of being lost at close.
    clearSystemError();
    if (file.write(data) != data.size())
        throw writeFailure(path, file);
}

std::optional<QString> saveTemporaryTarget(const QString& name)
{
    // QSaveFile's temporary beside the target is the target's name, ".", and six
    // letters or digits.
    const qsizetype dot = name.size() - 7;
    if (dot < 1 || name[dot] != u'.' || !isTemporarySuffix(QStringView(name).sliced(dot + 1)))
        return std::nullopt;
    return name.left(dot);
}

QString brokenFileName(const QString& name)
{
    return name + QStringLiteral(".broken-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

QString homeShortened(const QString& path, const QString& home)
{
    const QString cleaned = QDir::cleanPath(path);
    const QString folder = QDir::cleanPath(home);
    if (home.isEmpty() || folder == QStringLiteral("/"))
        return cleaned;
    if (cleaned == folder)
        return QStringLiteral("~");
    if (cleaned.startsWith(folder + QLatin1Char('/')))
        return QStringLiteral("~") + cleaned.mid(folder.size());
    return cleaned;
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
