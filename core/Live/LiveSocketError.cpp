#include "LiveSocketError.h"

namespace vocapel {

QString LiveSocketError::description() const
{
    switch (m_kind) {
    case Kind::connectFailed:
        return QStringLiteral("Live API に接続できませんでした");
    case Kind::sendFailed:
        return QStringLiteral("Live API への送信に失敗しました");
    case Kind::closed:
        return QStringLiteral("Live API との接続が閉じられました");
    }
    return {};
}

} // namespace vocapel
