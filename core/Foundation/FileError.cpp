#include "FileError.h"

#include <QFileInfo>
#include <cerrno>

namespace vocapel {
namespace {

QString causeText(FileError::Cause cause)
{
    switch (cause) {
    case FileError::Cause::noPermission:
        return QStringLiteral("書き込む権限がありません。");
    case FileError::Cause::readOnly:
        return QStringLiteral("ディスクが読み取り専用です。");
    case FileError::Cause::diskFull:
        return QStringLiteral("ディスクの空き容量が足りません。");
    case FileError::Cause::folderMissing:
        return QStringLiteral("フォルダがありません。");
    case FileError::Cause::other:
        break;
    }
    return {};
}

QString causeLogText(FileError::Cause cause)
{
    switch (cause) {
    case FileError::Cause::noPermission:
        return QStringLiteral("no permission");
    case FileError::Cause::readOnly:
        return QStringLiteral("read-only file system");
    case FileError::Cause::diskFull:
        return QStringLiteral("disk full");
    case FileError::Cause::folderMissing:
        return QStringLiteral("folder missing");
    case FileError::Cause::other:
        break;
    }
    return QStringLiteral("other");
}

QString kindLogText(FileError::Kind kind)
{
    switch (kind) {
    case FileError::Kind::noSuchFile:
        return QStringLiteral("no such file");
    case FileError::Kind::readFailed:
        return QStringLiteral("read failed");
    case FileError::Kind::writeFailed:
        return QStringLiteral("write failed");
    case FileError::Kind::createDirectoryFailed:
        return QStringLiteral("folder creation failed");
    case FileError::Kind::removeFailed:
        return QStringLiteral("remove failed");
    case FileError::Kind::moveFailed:
        return QStringLiteral("move failed");
    }
    return {};
}

} // namespace

FileError::Cause FileError::causeOf(int systemError)
{
    switch (systemError) {
    case EACCES:
    case EPERM:
        return Cause::noPermission;
    case EROFS:
        return Cause::readOnly;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return Cause::diskFull;
    case ENOENT:
    case ENOTDIR:
        return Cause::folderMissing;
    default:
        return Cause::other;
    }
}

QString FileError::description() const
{
    const QFileInfo file(m_path);
    const QString name = file.fileName();
    QString text;
    switch (m_kind) {
    case Kind::noSuchFile:
        text = QStringLiteral("ファイル“%1”は存在しません。").arg(name);
        break;
    case Kind::readFailed:
        text = QStringLiteral("ファイル“%1”を読み込めませんでした。").arg(name);
        break;
    case Kind::writeFailed: {
        // Where it should have gone: the user may have to free, unlock or make that folder.
        text = QStringLiteral("フォルダ“%1”のファイル“%2”を保存できませんでした。")
                   .arg(file.absolutePath(), name);
        const QString because = causeText(cause());
        if (!because.isEmpty())
            return text + because;
        break;
    }
    case Kind::createDirectoryFailed:
        text = QStringLiteral("フォルダ“%1”を作成できませんでした。").arg(m_path);
        break;
    case Kind::removeFailed:
        text = QStringLiteral("ファイル“%1”を削除できませんでした。").arg(name);
        break;
    case Kind::moveFailed:
        text = QStringLiteral("ファイル“%1”を移動できませんでした。").arg(name);
        break;
    }
    if (!m_reason.isEmpty())
        text += QStringLiteral("（") + m_reason + QStringLiteral("）");
    return text;
}

QString FileError::logDescription() const
{
    QString text = kindLogText(m_kind) + QStringLiteral(": ") + m_path;
    if (m_systemError != 0) {
        text += QStringLiteral(": ") + causeLogText(cause()) + QStringLiteral(" (errno ")
            + QString::number(m_systemError) + QStringLiteral(")");
    }
    return text;
}

} // namespace vocapel
