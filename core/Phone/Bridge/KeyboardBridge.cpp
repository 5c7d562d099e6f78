#include "KeyboardBridge.h"

namespace vocapel {

KeyboardBridgeState::KeyboardBridgeState(qint64 schemaVersion, bool sessionActive, bool aiConsented,
    std::optional<double> sessionEndsAt, BridgePhase phase, QString mode, qint64 customSlot,
    std::optional<double> recordingStartedAt, double level, std::optional<QString> inputName,
    std::optional<QString> sticker, std::optional<BridgeResult> lastResult,
    std::optional<QString> lastError, std::optional<double> lastErrorAt,
    std::optional<double> lastErrorHistoryTS, std::optional<QString> lastErrorKind,
    std::optional<bool> lastErrorRetryable, bool autoInsert, qint64 maxSeconds, double updatedAt)
    : schemaVersion(schemaVersion)
    , sessionActive(sessionActive)
    , aiConsented(aiConsented)
    , sessionEndsAt(sessionEndsAt)
    , phase(phase)
    , mode(std::move(mode))
    , recordingStartedAt(recordingStartedAt)
    , level(level)
    , inputName(std::move(inputName))
    , sticker(std::move(sticker))
    , lastResult(std::move(lastResult))
    , lastError(std::move(lastError))
    , lastErrorAt(lastErrorAt)
    , lastErrorHistoryTS(lastErrorHistoryTS)
    , lastErrorKind(std::move(lastErrorKind))
    , lastErrorRetryable(lastErrorRetryable)
    , autoInsert(autoInsert)
    , maxSeconds(maxSeconds)
    , updatedAt(updatedAt)
    , m_customSlot(PhoneConfig::normalizedCustomSlot(customSlot))
{
}

KeyboardBridgeCommand::KeyboardBridgeCommand(QString id, BridgeCommandKind kind, double issuedAt,
    std::optional<QString> target, std::optional<QString> scope, std::optional<QString> mode,
    std::optional<qint64> slot, std::optional<double> historyTS)
    : m_id(std::move(id))
    , m_kind(kind)
    , m_issuedAt(issuedAt)
    , m_target(std::move(target))
    , m_scope(std::move(scope))
    , m_mode(std::move(mode))
{
    if (kind == BridgeCommandKind::startRecording && m_mode == u"custom")
        m_slot = PhoneConfig::normalizedCustomSlot(slot);
    if (kind == BridgeCommandKind::retryTranscription)
        m_historyTS = historyTS;
}

bool KeyboardBridgeCommand::isStale(double now) const
{
    return now - m_issuedAt > 10;
}

std::optional<QString> KeyboardBridgeCommand::recordingCommandID(
    const std::optional<QString>& /*existing*/) const
{
    if (m_kind == BridgeCommandKind::cancelRecording)
        return std::nullopt;
    return m_id;
}

} // namespace vocapel
