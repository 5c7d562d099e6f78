#include "FileError.h"

#include <QFileInfo>

namespace vocapel {

QString FileError::description() const
{
    QString name = QFileInfo(m_path).fileName();
    if (name.isEmpty())
        name = m_path;
    QString text;
    switch (m_kind) {
    case Kind::noSuchFile:
        text = QStringLiteral("ファイル「%1」が見つかりません").arg(name);
        break;
    case Kind::readFailed:
        text = QStringLiteral("ファイル「%1」を読み込めません").arg(name);
        break;
    case Kind::writeFailed:
        text = QStringLiteral("ファイル「%1」を保存できません").arg(name);
        break;
    case Kind::createDirectoryFailed:
        text = QStringLiteral("フォルダ「%1」を作成できません").arg(name);
        break;
    }
    if (!m_reason.isEmpty())
        text += QStringLiteral("（") + m_reason + QStringLiteral("）");
    return text;
}

} // namespace vocapel
