#include "LiveTranscribeMessage.h"

#include "Foundation/TextSupport.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vocapel::LiveTranscribeMessage {

namespace {

QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A member of the wrong JSON type counts as absent.
std::optional<QJsonObject> objectMember(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

std::optional<QString> stringMember(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<LiveTranscribeEvent> transcription(const QJsonObject& content)
{
    if (const auto input = objectMember(content, QStringLiteral("inputTranscription"))) {
        const auto text = stringMember(*input, QStringLiteral("text"));
        if (text && !text->isEmpty())
            return LiveFinal{*text};
    }
    if (const auto interim = objectMember(content, QStringLiteral("interimInputTranscription"))) {
        if (const auto text = stringMember(*interim, QStringLiteral("text")))
            return LiveInterim{*text};
    }
    return std::nullopt;
}

LiveTranscribeEvent serviceError(const QJsonObject& error)
{
    if (const auto message = stringMember(error, QStringLiteral("message"))) {
        const QString trimmedMessage = TextSupport::trimmed(*message);
        if (!trimmedMessage.isEmpty())
            return LiveError{trimmedMessage};
    }
    if (const auto status = stringMember(error, QStringLiteral("status")))
        return LiveError{*status};
    return LiveError{QStringLiteral("Live API error")};
}

} // namespace

QByteArray audio(const QByteArray& pcm)
{
    QJsonObject audioObject;
    audioObject.insert(QStringLiteral("data"), QString::fromLatin1(pcm.toBase64()));
    audioObject.insert(QStringLiteral("mimeType"), QStringLiteral("audio/pcm;rate=16000"));
    QJsonObject realtimeInput;
    realtimeInput.insert(QStringLiteral("audio"), audioObject);
    QJsonObject message;
    message.insert(QStringLiteral("realtimeInput"), realtimeInput);
    return compact(message);
}

QByteArray audioStreamEnd()
{
    QJsonObject realtimeInput;
    realtimeInput.insert(QStringLiteral("audioStreamEnd"), true);
    QJsonObject message;
    message.insert(QStringLiteral("realtimeInput"), realtimeInput);
    return compact(message);
}

std::optional<LiveTranscribeEvent> parse(const QByteArray& message)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(message, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    if (object.contains(QStringLiteral("setupComplete")))
        return LiveSetupComplete{};
    if (const auto content = objectMember(object, QStringLiteral("serverContent"))) {
        if (auto event = transcription(*content))
            return event;
    }
    if (object.contains(QStringLiteral("goAway")))
        return LiveGoAway{};
    if (const auto errorObject = objectMember(object, QStringLiteral("error")))
        return serviceError(*errorObject);
    return std::nullopt;
}

} // namespace vocapel::LiveTranscribeMessage
