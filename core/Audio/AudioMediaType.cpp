#include "AudioMediaType.h"

namespace vocapel::AudioMediaType {
namespace {

struct Format {
    QLatin1StringView extension;
    QLatin1StringView mediaType;
    QLatin1StringView otherName;
};

constexpr Format formats[] = {
    {QLatin1StringView("wav"), QLatin1StringView("audio/wav"), {}},
    {QLatin1StringView("m4a"), QLatin1StringView("audio/m4a"), QLatin1StringView("audio/mp4")},
    {QLatin1StringView("mp3"), QLatin1StringView("audio/mp3"), QLatin1StringView("audio/mpeg")},
    {QLatin1StringView("ogg"), QLatin1StringView("audio/ogg"), {}},
    {QLatin1StringView("flac"), QLatin1StringView("audio/flac"), {}},
};

} // namespace

std::optional<QString> ofExtension(const QString& extension)
{
    for (const Format& format : formats) {
        if (extension.compare(format.extension, Qt::CaseInsensitive) == 0)
            return QString(format.mediaType);
    }
    return std::nullopt;
}

std::optional<QString> extension(const QString& mediaType)
{
    for (const Format& format : formats) {
        if (mediaType == format.mediaType
            || (!format.otherName.isEmpty() && mediaType == format.otherName))
            return QString(format.extension);
    }
    return std::nullopt;
}

} // namespace vocapel::AudioMediaType
