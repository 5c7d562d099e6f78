#include "HotkeyParseError.h"

namespace vocapel {

QString HotkeyParseError::description() const
{
    switch (m_kind) {
    case Kind::unsupported:
        return QStringLiteral("対応していないキー: ") + m_piece;
    case Kind::missingMainKey:
        return QStringLiteral("メインのキーがありません");
    case Kind::multipleMainKeys:
        return QStringLiteral("メインのキーは1つだけ指定してください");
    }
    return {};
}

} // namespace vocapel
