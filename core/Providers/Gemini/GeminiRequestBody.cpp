#include "GeminiRequestBody.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace vocapel::GeminiRequestBody {
namespace {

// The text as a JSON string literal, quotes included, escaped by Qt's own serialiser.
QByteArray jsonString(const QString& text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // "[" literal "]"
    return array.mid(1, array.size() - 2);
}

QByteArray textPart(const QString& text)
{
    return QByteArrayLiteral("{\"text\":") + jsonString(text) + '}';
}

} // namespace

QByteArray audio(const QByteArray& audio, const QString& mimeType, const QString& prompt,
    const std::optional<QString>& thinkingLevel)
{
    const QByteArray mime = jsonString(mimeType);
    const QByteArray text = textPart(prompt);
    QByteArray config;
    if (thinkingLevel) {
        config = QByteArrayLiteral(",\"generationConfig\":{\"thinkingConfig\":{\"thinkingLevel\":")
            + jsonString(*thinkingLevel) + QByteArrayLiteral("}}");
    }
    static constexpr QByteArrayView head
        = "{\"contents\":[{\"parts\":[{\"inline_data\":{\"mime_type\":";
    static constexpr QByteArrayView data = ",\"data\":\"";
    static constexpr QByteArrayView dataEnd = "\"}},";
    static constexpr QByteArrayView partsEnd = "]}]";
    const qsizetype base64Size = (audio.size() + 2) / 3 * 4;

    QByteArray body;
    body.reserve(head.size() + mime.size() + data.size() + base64Size + dataEnd.size() + text.size()
        + partsEnd.size() + config.size() + 1);
    body += head;
    body += mime;
    body += data;
    // In pieces of whole 3-byte groups (so padding can only come at the very end): a
    // base64 copy of the whole recording next to the body would double the memory the
    // request takes at its peak.
    constexpr qsizetype piece = 3 * 16 * 1024;
    for (qsizetype offset = 0; offset < audio.size(); offset += piece) {
        const qsizetype length = std::min(piece, audio.size() - offset);
        body += QByteArray::fromRawData(audio.constData() + offset, length).toBase64();
    }
    body += dataEnd;
    body += text;
    body += partsEnd;
    body += config;
    body += '}';
    return body;
}

QByteArray text(const QString& prompt)
{
    return QByteArrayLiteral("{\"contents\":[{\"parts\":[") + textPart(prompt)
        + QByteArrayLiteral(
            "]}],\"generationConfig\":{\"temperature\":0,\"maxOutputTokens\":512}}");
}

QByteArray quotaProbe()
{
    return QByteArrayLiteral("{\"contents\":[{\"parts\":[") + textPart(QStringLiteral("1"))
        + QByteArrayLiteral("]}],\"generationConfig\":{\"maxOutputTokens\":1}}");
}

} // namespace vocapel::GeminiRequestBody
