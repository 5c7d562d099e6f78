#include "MediaModuleError.h"

namespace vocapel {

QString MediaModuleError::description() const
{
    switch (m_kind) {
    case Kind::notFound:
        return QStringLiteral("音声処理モジュール（") + m_file
            + QStringLiteral("）が見つかりません。ボカペルを入れ直してください");
    case Kind::loadFailed:
        return QStringLiteral("音声処理モジュール（") + m_file
            + QStringLiteral("）を読み込めません: ") + m_reason;
    case Kind::notThisVersion:
        return QStringLiteral("音声処理モジュール（") + m_file
            + QStringLiteral("）はこのバージョンのボカペルのものではありません。"
                             "ボカペルを入れ直してください");
    }
    return {};
}

} // namespace vocapel
