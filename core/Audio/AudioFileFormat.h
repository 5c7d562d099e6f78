#pragma once

#include <QString>
#include <optional>

namespace vocapel {

// The audio formats a file transcription accepts, with the media type sent to the
// service. Stored by its raw text ("mp3", "wav", "m4a").
enum class AudioFileFormat { mp3, wav, m4a };

namespace AudioFileFormats {

// The format named by a file extension (any letter case); none for anything else,
// including "aac", "mp4" and "m4b".
std::optional<AudioFileFormat> fromPathExtension(const QString& extension);
QString rawValue(AudioFileFormat format);
// "audio/mp3", "audio/wav" or "audio/mp4".
QString mimeType(AudioFileFormat format);

} // namespace AudioFileFormats

} // namespace vocapel
