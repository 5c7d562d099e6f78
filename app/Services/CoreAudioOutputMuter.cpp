#include "CoreAudioOutputMuter.h"

#include "CoreAudioOperationError.h"
#include "platform/pulse/PulseDefaultSinkMute.h"

namespace vocapel {

namespace {

[[noreturn]] void throwFailure(const pulse::SinkMuteResult& result)
{
    using Failure = pulse::SinkMuteResult::Failure;
    QString operation;
    switch (result.failure) {
    case Failure::defaultSink:
        operation = QStringLiteral("デフォルト出力デバイスの取得");
        break;
    case Failure::readMute:
        operation = QStringLiteral("出力ミュート状態の取得");
        break;
    case Failure::writeMute:
    case Failure::none:
        operation = QStringLiteral("出力ミュートの変更");
        break;
    }
    throw CoreAudioOperationError(operation, result.error);
}

} // namespace

CoreAudioOutputMuter::CoreAudioOutputMuter(QString server)
    : m_server(std::move(server))
{
}

bool CoreAudioOutputMuter::isDefaultOutputMuted()
{
    const pulse::SinkMuteResult result = pulse::readDefaultSinkMute(m_server, timeoutMs);
    if (!result.ok())
        throwFailure(result);
    return result.muted;
}

void CoreAudioOutputMuter::setDefaultOutputMuted(bool muted)
{
    const pulse::SinkMuteResult result = pulse::writeDefaultSinkMute(m_server, muted, timeoutMs);
    if (!result.ok())
        throwFailure(result);
}

} // namespace vocapel
