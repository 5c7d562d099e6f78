#pragma once

#include <QString>
#include <optional>

// The audio file formats the program uploads or keeps, in one table: file extension and
// media type ("m4a" and "audio/m4a", "wav" and "audio/wav", ...).
namespace vocapel::AudioMediaType {

// The media type of a file extension (any case); none for a format not in the table.
std::optional<QString> ofExtension(const QString& extension);
// The file extension of a media type. Also takes the other names some senders use for the
// same formats: "audio/mp4" (M4A) and "audio/mpeg" (MP3).
std::optional<QString> extension(const QString& mediaType);

} // namespace vocapel::AudioMediaType
