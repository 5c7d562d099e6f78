#include "KeyboardBridgeCodec.h"

#include "Foundation/JsonObjectReader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <initializer_list>

namespace vocapel::KeyboardBridgeCodec {

using namespace Qt::StringLiterals;

namespace {

template <typename T> std::optional<T> as(const QJsonValue& v);

template <> std::optional<double> as(const QJsonValue& v)
{
    return v.isDouble() ? std::optional(v.toDouble()) : std::nullopt;
}

template <> std::optional<bool> as(const QJsonValue& v)
{
    return v.isBool() ? std::optional(v.toBool()) : std::nullopt;
}

template <> std::optional<QString> as(const QJsonValue& v)
{
    return v.isString() ? std::optional(v.toString()) : std::nullopt;
}

template <> std::optional<qint64> as(const QJsonValue& v)
{
    return JsonObjectReader::integer(v);
}

template <> std::optional<QJsonObject> as(const QJsonValue& v)
{
    return v.isObject() ? std::optional(v.toObject()) : std::nullopt;
}

// Reads the members of one record; any missing required or mistyped member marks the
// record as failed.
class StrictReader {
public:
    explicit StrictReader(const QJsonObject& object)
        : m_object(object)
    {
    }

    bool failed() const { return m_failed; }

    template <typename T> T required(const char16_t* key)
    {
        if (const std::optional<T> value = as<T>(m_object.value(QStringView(key))))
            return *value;
        m_failed = true;
        return T{};
    }

    // Missing and null give none.
    template <typename T> std::optional<T> optional(const char16_t* key)
    {
        const QJsonValue v = m_object.value(QStringView(key));
        if (v.isUndefined() || v.isNull())
            return std::nullopt;
        const std::optional<T> value = as<T>(v);
        if (!value)
            m_failed = true;
        return value;
    }

    template <typename T> std::optional<T> lenient(const char16_t* key)
    {
        return as<T>(m_object.value(QStringView(key)));
    }

private:
    const QJsonObject& m_object;
    bool m_failed = false;
};

template <typename T> QJsonValue orNull(const std::optional<T>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

bool allFinite(std::initializer_list<std::optional<double>> numbers)
{
    for (const std::optional<double>& number : numbers) {
        if (number && !std::isfinite(*number))
            return false;
    }
    return true;
}

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QJsonObject resultObject(const BridgeResult& result)
{
    return QJsonObject{
        {u"id"_s, result.id},
        {u"text"_s, result.text},
        {u"created_at"_s, result.createdAt},
        {u"command_id"_s, orNull(result.commandID)},
        {u"kind"_s, result.kind},
        {u"scope"_s, orNull(result.scope)},
        {u"target_count"_s, orNull(result.targetCount)},
    };
}

std::optional<BridgeResult> decodeResult(const QJsonObject& object)
{
    StrictReader in(object);
    BridgeResult result;
    result.id = in.required<QString>(u"id");
    result.text = in.required<QString>(u"text");
    result.createdAt = in.required<double>(u"created_at");
    result.commandID = in.optional<QString>(u"command_id");
    result.kind = in.optional<QString>(u"kind").value_or(u"dictate"_s);
    result.scope = in.optional<QString>(u"scope");
    result.targetCount = in.optional<qint64>(u"target_count");
    if (in.failed())
        return std::nullopt;
    return result;
}

} // namespace

QByteArray encode(const KeyboardBridgeState& state)
{
    const std::optional<BridgeResult>& result = state.lastResult;
    if (!allFinite({state.sessionEndsAt, state.recordingStartedAt, state.level, state.lastErrorAt,
            state.lastErrorHistoryTS, state.updatedAt,
            result ? std::optional(result->createdAt) : std::nullopt})) {
        return "{}"_ba;
    }
    return compact(QJsonObject{
        {u"schema_version"_s, state.schemaVersion},
        {u"session_active"_s, state.sessionActive},
        {u"ai_consented"_s, state.aiConsented},
        {u"session_ends_at"_s, orNull(state.sessionEndsAt)},
        {u"phase"_s, toString(state.phase)},
        {u"mode"_s, state.mode},
        {u"custom_slot"_s, PhoneConfig::normalizedCustomSlot(state.customSlot())},
        {u"recording_started_at"_s, orNull(state.recordingStartedAt)},
        {u"level"_s, state.level},
        {u"input_name"_s, orNull(state.inputName)},
        {u"sticker"_s, orNull(state.sticker)},
        {u"last_result"_s, result ? QJsonValue(resultObject(*result)) : QJsonValue()},
        {u"last_error"_s, orNull(state.lastError)},
        {u"last_error_at"_s, orNull(state.lastErrorAt)},
        {u"last_error_history_ts"_s, orNull(state.lastErrorHistoryTS)},
        {u"last_error_kind"_s, orNull(state.lastErrorKind)},
        {u"last_error_retryable"_s, orNull(state.lastErrorRetryable)},
        {u"auto_insert"_s, state.autoInsert},
        {u"max_seconds"_s, state.maxSeconds},
        {u"updated_at"_s, state.updatedAt},
    });
}

QByteArray encode(const KeyboardBridgeCommand& command)
{
    if (!allFinite({command.issuedAt(), command.historyTS()}))
        return "{}"_ba;
    QJsonObject object{
        {u"id"_s, command.id()},
        {u"kind"_s, toString(command.kind())},
        {u"issued_at"_s, command.issuedAt()},
    };
    const auto put = [&object](const QString& key, const auto& value) {
        if (value)
            object.insert(key, *value);
    };
    switch (command.kind()) {
    case BridgeCommandKind::startRecording:
        put(u"mode"_s, command.mode());
        if (command.mode() == u"custom")
            put(u"slot"_s, std::optional(PhoneConfig::normalizedCustomSlot(command.slot())));
        break;
    case BridgeCommandKind::startRewrite:
        put(u"target"_s, command.target());
        put(u"scope"_s, command.scope());
        break;
    case BridgeCommandKind::retryTranscription:
        put(u"history_ts"_s, command.historyTS());
        break;
    case BridgeCommandKind::stopRecording:
    case BridgeCommandKind::cancelRecording:
        break;
    }
    return compact(object);
}

std::optional<KeyboardBridgeState> decode(const QByteArray& text)
{
    const std::optional<QJsonObject> object = JsonObjectReader::parse(text);
    if (!object)
        return std::nullopt;
    StrictReader in(*object);
    const qint64 schemaVersion = in.required<qint64>(u"schema_version");
    const bool sessionActive = in.required<bool>(u"session_active");
    const bool aiConsented = in.optional<bool>(u"ai_consented").value_or(false);
    const std::optional<double> sessionEndsAt = in.optional<double>(u"session_ends_at");
    const std::optional<BridgePhase> phase
        = fromString<BridgePhase>(in.required<QString>(u"phase"));
    const QString mode = in.optional<QString>(u"mode").value_or(u"dictate"_s);
    const std::optional<qint64> customSlot = in.lenient<qint64>(u"custom_slot");
    const std::optional<double> recordingStartedAt = in.optional<double>(u"recording_started_at");
    const double level = in.required<double>(u"level");
    const std::optional<QString> inputName = in.optional<QString>(u"input_name");
    const std::optional<QString> sticker = in.optional<QString>(u"sticker");
    std::optional<BridgeResult> lastResult;
    if (const std::optional<QJsonObject> result = in.optional<QJsonObject>(u"last_result")) {
        lastResult = decodeResult(*result);
        if (!lastResult)
            return std::nullopt;
    }
    const std::optional<QString> lastError = in.optional<QString>(u"last_error");
    const std::optional<double> lastErrorAt = in.optional<double>(u"last_error_at");
    const std::optional<double> lastErrorHistoryTS = in.optional<double>(u"last_error_history_ts");
    const std::optional<QString> lastErrorKind = in.optional<QString>(u"last_error_kind");
    const std::optional<bool> lastErrorRetryable = in.optional<bool>(u"last_error_retryable");
    const bool autoInsert = in.required<bool>(u"auto_insert");
    const qint64 maxSeconds = in.optional<qint64>(u"max_seconds").value_or(180);
    const double updatedAt = in.required<double>(u"updated_at");
    if (in.failed() || !phase)
        return std::nullopt;
    return KeyboardBridgeState(schemaVersion, sessionActive, aiConsented, sessionEndsAt, *phase,
        mode, customSlot.value_or(1), recordingStartedAt, level, inputName, sticker, lastResult,
        lastError, lastErrorAt, lastErrorHistoryTS, lastErrorKind, lastErrorRetryable, autoInsert,
        maxSeconds, updatedAt);
}

std::optional<KeyboardBridgeCommand> decodeCommand(const QByteArray& text)
{
    const std::optional<QJsonObject> object = JsonObjectReader::parse(text);
    if (!object)
        return std::nullopt;
    StrictReader in(*object);
    const QString id = in.required<QString>(u"id");
    const std::optional<BridgeCommandKind> kind
        = fromString<BridgeCommandKind>(in.required<QString>(u"kind"));
    const double issuedAt = in.required<double>(u"issued_at");
    const std::optional<QString> target = in.optional<QString>(u"target");
    const std::optional<QString> scope = in.optional<QString>(u"scope");
    const std::optional<QString> mode = in.optional<QString>(u"mode");
    const std::optional<qint64> slot = in.lenient<qint64>(u"slot");
    const std::optional<double> historyTS = in.optional<double>(u"history_ts");
    if (in.failed() || !kind)
        return std::nullopt;
    return KeyboardBridgeCommand(id, *kind, issuedAt, target, scope, mode, slot, historyTS);
}

} // namespace vocapel::KeyboardBridgeCodec
