#include "RecordingAudioWriterError.h"

namespace vocapel {

QString RecordingAudioWriterError::description() const
{
    switch (m_kind) {
    case Kind::input:
        return QStringLiteral("WAV録音データを読み込めません: ") + m_reason;
    case Kind::output:
        return QStringLiteral("AAC録音ファイルを作成できません: ") + m_reason;
    case Kind::bufferAllocationFailed:
        return QStringLiteral("録音データの変換バッファを作成できません");
    }
    return {};
}

} // namespace vocapel
