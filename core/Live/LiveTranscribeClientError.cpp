#include "LiveTranscribeClientError.h"

namespace vocapel {

QString LiveTranscribeClientError::description() const
{
    switch (m_kind) {
    case Kind::invalidURL:
        return QStringLiteral("Live API の URL を作成できません");
    case Kind::setupSendFailed:
        return QStringLiteral("setup の送信に失敗");
    case Kind::setupTimedOut:
        // Fixed text, whatever time-out the client was built with.
        return QStringLiteral("setupComplete が 5 秒以内に届きませんでした");
    case Kind::connectionClosed:
        return QStringLiteral("接続が予期せず切れました");
    case Kind::sendFailed:
        return QStringLiteral("音声の送信に失敗");
    }
    return {};
}

} // namespace vocapel
