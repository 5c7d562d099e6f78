#include "OutputMuter.h"

#include "AudioOperationError.h"
#include "platform/OutputMuteBackend.h"

namespace vocapel {

namespace {

[[noreturn]] void throwFailure(const OutputMuteResult& result)
{
    using Failure = OutputMuteResult::Failure;
    QString operation;
    switch (result.failure) {
    case Failure::defaultOutput:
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
    throw AudioOperationError(operation, result.error);
}

} // namespace

OutputMuter::OutputMuter(OutputMuteBackend& backend)
    : m_backend(backend)
{
}

bool OutputMuter::isDefaultOutputMuted()
{
    const OutputMuteResult result = m_backend.readMute();
    if (!result.ok())
        throwFailure(result);
    return result.muted;
}

void OutputMuter::setDefaultOutputMuted(bool muted)
{
    const OutputMuteResult result = m_backend.writeMute(muted);
    if (!result.ok())
        throwFailure(result);
}

} // namespace vocapel
