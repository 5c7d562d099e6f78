#include "Audio/WavDuration.h"

#include "Audio/WavChunkReader.h"

namespace vocapel::WavDuration {

std::optional<double> seconds(const QByteArray& wav)
{
    return seconds(wav, wav.size());
}

std::optional<double> seconds(const QByteArray& head, qint64 fileSize)
{
    const std::optional<WavChunkReader::Layout> layout = WavChunkReader::read(head, fileSize);
    if (!layout || layout->format.byteRate == 0)
        return std::nullopt;
    return double(layout->dataSize) / double(layout->format.byteRate);
}

} // namespace vocapel::WavDuration
