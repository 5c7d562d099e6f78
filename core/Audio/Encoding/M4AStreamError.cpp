#include "M4AStreamError.h"

namespace vocapel {

QString M4AStreamError::description() const
{
    switch (m_kind) {
    case Kind::tooLong:
        return QStringLiteral("録音が上限の長さを超えたため、録音中の変換を中止しました");
    case Kind::notRecorderAudio:
        return QStringLiteral("録音データが16kHzモノラル16ビットのPCMではありません");
    case Kind::mismatch:
        return QStringLiteral("録音データが録音中に変換した音声と一致しません");
    }
    return {};
}

} // namespace vocapel
