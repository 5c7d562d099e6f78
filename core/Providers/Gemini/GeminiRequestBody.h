#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The compact JSON bodies of generateContent requests. The audio travels inline as
// base64, so a long recording makes a body of tens of megabytes: it is written straight
// into one buffer instead of going through a JSON document, which would hold the base64
// text several times over (as UTF-16, and again while serialising).
namespace vocapel::GeminiRequestBody {

// contents[0].parts = [{inline_data: {mime_type, data}}, {text}], plus
// generationConfig.thinkingConfig.thinkingLevel when a level is given.
QByteArray audio(const QByteArray& audio, const QString& mimeType, const QString& prompt,
    const std::optional<QString>& thinkingLevel);

// One text part with generationConfig {temperature: 0, maxOutputTokens: 512}.
QByteArray text(const QString& prompt);

// The text "1" with generationConfig {maxOutputTokens: 1}.
QByteArray quotaProbe();

} // namespace vocapel::GeminiRequestBody
