#include "Audio/WavDuration.h"

#include <QtEndian>
#include <cstring>

namespace vocapel::WavDuration {

std::optional<double> seconds(const QByteArray& wav)
{
    const auto* bytes = reinterpret_cast<const uchar*>(wav.constData());
    const qint64 size = wav.size();
    const auto idAt = [&](qint64 at, const char* id) {
        return at + 4 <= size && std::memcmp(bytes + at, id, 4) == 0;
    };
    if (!idAt(0, "RIFF") || !idAt(8, "WAVE"))
        return std::nullopt;
    std::optional<quint32> byteRate;
    qint64 position = 12;
    while (position + 8 <= size) {
        const qint64 chunkSize = qFromLittleEndian<quint32>(bytes + position + 4);
        const qint64 body = position + 8;
        if (idAt(position, "fmt ")) {
            if (chunkSize < 16 || body + 16 > size)
                return std::nullopt;
            byteRate = qFromLittleEndian<quint32>(bytes + body + 8);
        } else if (idAt(position, "data")) {
            if (!byteRate || *byteRate == 0)
                return std::nullopt;
            return double(chunkSize) / double(*byteRate);
        }
        // Chunks are padded to an even size.
        position = body + chunkSize + (chunkSize % 2);
    }
    return std::nullopt;
}

} // namespace vocapel::WavDuration
