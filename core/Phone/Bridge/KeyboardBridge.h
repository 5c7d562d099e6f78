#pragma once

#include "Foundation/RawValueEnum.h"
#include "Phone/Config/PhoneConfig.h"

#include <QString>
#include <optional>

namespace vocapel {

// The phone app and its keyboard share one voice session through three records: the state
// the app publishes, the commands the keyboard writes and the finished results carried in
// the state. Time stamps are seconds on a clock both processes share.

// What the app is doing now.
enum class BridgePhase { idle, recording, processing };

enum class BridgeCommandKind {
    startRecording,
    stopRecording,
    cancelRecording,
    startRewrite,
    retryTranscription,
};

template <> struct RawValues<BridgePhase> {
    static constexpr std::array<std::pair<BridgePhase, std::u16string_view>, 3> cases{{
        {BridgePhase::idle, u"idle"},
        {BridgePhase::recording, u"recording"},
        {BridgePhase::processing, u"processing"},
    }};
};

template <> struct RawValues<BridgeCommandKind> {
    using Kind = BridgeCommandKind;
    static constexpr std::array<std::pair<Kind, std::u16string_view>, 5> cases{{
        {Kind::startRecording, u"startRecording"},
        {Kind::stopRecording, u"stopRecording"},
        {Kind::cancelRecording, u"cancelRecording"},
        {Kind::startRewrite, u"startRewrite"},
        {Kind::retryTranscription, u"retryTranscription"},
    }};
};

// A finished transcription or rewrite. `kind` "edit" marks a rewrite of `targetCount`
// characters of the "selection" or of "all" the text around the cursor.
struct BridgeResult {
    QString id;
    QString text;
    double createdAt = 0;
    // The keyboard command whose recording produced the result.
    std::optional<QString> commandID;
    QString kind = QStringLiteral("dictate");
    std::optional<QString> scope;
    std::optional<qint64> targetCount;

    bool operator==(const BridgeResult&) const = default;
};

// The session as the phone app publishes it. Every field but `customSlot` is public; the
// slot always holds 1...5.
class KeyboardBridgeState {
public:
    KeyboardBridgeState(qint64 schemaVersion, bool sessionActive, bool aiConsented,
        std::optional<double> sessionEndsAt, BridgePhase phase, QString mode, qint64 customSlot,
        std::optional<double> recordingStartedAt, double level, std::optional<QString> inputName,
        std::optional<QString> sticker, std::optional<BridgeResult> lastResult,
        std::optional<QString> lastError, std::optional<double> lastErrorAt,
        std::optional<double> lastErrorHistoryTS, std::optional<QString> lastErrorKind,
        std::optional<bool> lastErrorRetryable, bool autoInsert, qint64 maxSeconds,
        double updatedAt);

    qint64 schemaVersion;
    bool sessionActive;
    bool aiConsented;
    // Absent for a session without an end.
    std::optional<double> sessionEndsAt;
    BridgePhase phase;
    // "edit", "custom" or anything else for plain dictation.
    QString mode;
    std::optional<double> recordingStartedAt;
    double level;
    std::optional<QString> inputName;
    std::optional<QString> sticker;
    std::optional<BridgeResult> lastResult;
    std::optional<QString> lastError;
    std::optional<double> lastErrorAt;
    // Names the failed recording in the app's history; a retry command sends it back.
    std::optional<double> lastErrorHistoryTS;
    std::optional<QString> lastErrorKind;
    std::optional<bool> lastErrorRetryable;
    bool autoInsert;
    qint64 maxSeconds;
    // The heartbeat: when the app last wrote the state.
    double updatedAt;

    int customSlot() const { return m_customSlot; }
    void setCustomSlot(std::optional<qint64> slot)
    {
        m_customSlot = PhoneConfig::normalizedCustomSlot(slot);
    }

    bool operator==(const KeyboardBridgeState&) const = default;

private:
    int m_customSlot;
};

// A request of the keyboard to the app. Only the fields that count for the kind are kept:
// a slot only for a custom recording (then always 1...5), a history time stamp only for a
// retry.
class KeyboardBridgeCommand {
public:
    KeyboardBridgeCommand(QString id, BridgeCommandKind kind, double issuedAt,
        std::optional<QString> target = std::nullopt, std::optional<QString> scope = std::nullopt,
        std::optional<QString> mode = std::nullopt, std::optional<qint64> slot = std::nullopt,
        std::optional<double> historyTS = std::nullopt);

    const QString& id() const { return m_id; }
    BridgeCommandKind kind() const { return m_kind; }
    double issuedAt() const { return m_issuedAt; }
    // The text to rewrite and "selection" or "all", for a rewrite.
    const std::optional<QString>& target() const { return m_target; }
    const std::optional<QString>& scope() const { return m_scope; }
    // "dictate", "edit" or "custom", for a recording.
    const std::optional<QString>& mode() const { return m_mode; }
    std::optional<int> slot() const { return m_slot; }
    std::optional<double> historyTS() const { return m_historyTS; }

    // Older than ten seconds; a command from the future is never stale.
    bool isStale(double now) const;
    // The id the keyboard awaits a result for after sending this command: none after a
    // cancel, otherwise this command's, whatever was awaited before.
    std::optional<QString> recordingCommandID(const std::optional<QString>& existing) const;

    bool operator==(const KeyboardBridgeCommand&) const = default;

private:
    QString m_id;
    BridgeCommandKind m_kind;
    double m_issuedAt;
    std::optional<QString> m_target;
    std::optional<QString> m_scope;
    std::optional<QString> m_mode;
    std::optional<int> m_slot;
    std::optional<double> m_historyTS;
};

} // namespace vocapel
