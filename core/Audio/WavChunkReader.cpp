#include "Audio/WavChunkReader.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace vocapel::WavChunkReader {

std::optional<Layout> read(QByteArrayView head, qint64 fileSize)
{
    const char* bytes = head.data();
    // Bytes past the file's end are not the file's. Positions and sizes are 64-bit: a chunk
    // size near 4 GiB added to a position must not wrap around and pass the bounds check.
    const qint64 available = std::min<qint64>(head.size(), fileSize);
    const auto idAt
        = [bytes](qint64 at, const char(&id)[5]) { return std::memcmp(bytes + at, id, 4) == 0; };
    if (available < 12 || !idAt(0, "RIFF") || !idAt(8, "WAVE"))
        return std::nullopt;

    std::optional<Format> format;
    qint64 position = 12;
    while (position + 8 <= available) {
        const qint64 size = qFromLittleEndian<quint32>(bytes + position + 4);
        const qint64 body = position + 8;
        if (body + size > fileSize)
            return std::nullopt;

        if (idAt(position, "fmt ")) {
            if (size < 16 || body + 16 > available)
                return std::nullopt;
            const char* fields = bytes + body;
            format = Format{quint32(size), qFromLittleEndian<quint16>(fields),
                qFromLittleEndian<quint16>(fields + 2), qFromLittleEndian<quint32>(fields + 4),
                qFromLittleEndian<quint32>(fields + 8), qFromLittleEndian<quint16>(fields + 12),
                qFromLittleEndian<quint16>(fields + 14)};
        } else if (idAt(position, "data")) {
            if (!format)
                return std::nullopt;
            return Layout{*format, body, size};
        }
        position = body + size + size % 2;
    }
    return std::nullopt;
}

} // namespace vocapel::WavChunkReader
