#include "AudioFileFormat.h"

#include <array>

namespace vocapel::AudioFileFormats {

namespace {

constexpr std::array allFormats{AudioFileFormat::mp3, AudioFileFormat::wav, AudioFileFormat::m4a};

} // namespace

std::optional<AudioFileFormat> fromPathExtension(const QString& extension)
{
    const QString lower = extension.toLower();
    for (AudioFileFormat format : allFormats) {
        if (rawValue(format) == lower)
            return format;
    }
    return std::nullopt;
}

QString rawValue(AudioFileFormat format)
{
    switch (format) {
    case AudioFileFormat::mp3:
        return QStringLiteral("mp3");
    case AudioFileFormat::wav:
        return QStringLiteral("wav");
    case AudioFileFormat::m4a:
        return QStringLiteral("m4a");
    }
    return {};
}

QString mimeType(AudioFileFormat format)
{
    switch (format) {
    case AudioFileFormat::mp3:
        return QStringLiteral("audio/mp3");
    case AudioFileFormat::wav:
        return QStringLiteral("audio/wav");
    case AudioFileFormat::m4a:
        return QStringLiteral("audio/mp4");
    }
    return {};
}

} // namespace vocapel::AudioFileFormats
