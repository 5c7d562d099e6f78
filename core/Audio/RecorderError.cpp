#include "RecorderError.h"

#include "Foundation/TextSupport.h"

namespace vocapel {

QString RecorderError::description() const
{
    switch (m_kind) {
    case Kind::audioEngineException:
        return QStringLiteral("⚠ マイクを開始できませんでした（")
            + TextSupport::prefixGraphemes(m_reason, 80)
            + QStringLiteral("）。別のマイクを選ぶか、アプリを再起動してください");
    case Kind::permissionDenied:
        return QStringLiteral("マイクの使用が許可されていません");
    case Kind::formatUnavailable:
        return QStringLiteral("マイクを開けません");
    case Kind::converterUnavailable:
        return QStringLiteral("音声を16kHzへ変換できません");
    }
    return {};
}

} // namespace vocapel
