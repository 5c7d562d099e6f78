#include "FileError.h"

#include <QFileInfo>

namespace vocapel {

QString FileError::description() const
{
    const QString name = QFileInfo(m_path).fileName();
    QString text;
    switch (m_kind) {
    case Kind::noSuchFile:
        text = QStringLiteral("ファイル“%1”は存在しません。").arg(name);
        break;
    case Kind::readFailed:
        text = QStringLiteral("ファイル“%1”を読み込めませんでした。").arg(name);
        break;
    case Kind::writeFailed:
        text = QStringLiteral("ファイル“%1”を保存できませんでした。").arg(name);
        break;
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

} // namespace vocapel
