#include "WavEncoder.h"

#include "WavEncodingError.h"

#include <QtEndian>
#include <bit>
#include <cstring>

namespace vocapel::WavEncoder {

namespace {

constexpr quint64 maxUInt32 = 0xFFFFFFFFull;
constexpr quint64 maxUInt16 = 0xFFFFull;

void put32(char* at, quint32 value)
{
    qToLittleEndian(value, at);
}
void put16(char* at, quint16 value)
{
    qToLittleEndian(value, at);
}

} // namespace

QByteArray encode(std::span<const qint16> samples, int sampleRate, int channels)
{
    if (sampleRate < 0 || channels < 0)
        throw WavEncodingError();
    // Every product is taken in 64 bits so that the checks themselves cannot wrap.
    const quint64 dataSize = quint64(samples.size()) * 2;
    const quint64 riffSize = 36 + dataSize;
    const quint64 blockAlign = quint64(channels) * 2;
    const quint64 byteRate = quint64(sampleRate) * blockAlign;
    if (riffSize > maxUInt32 || blockAlign > maxUInt16 || byteRate > maxUInt32)
        throw WavEncodingError();

    QByteArray out(headerSize + qsizetype(dataSize), Qt::Uninitialized);
    char* h = out.data();
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, quint32(riffSize));
    std::memcpy(h + 8, "WAVE", 4);
    std::memcpy(h + 12, "fmt ", 4);
    put32(h + 16, 16);
    put16(h + 20, 1);
    put16(h + 22, quint16(channels));
    put32(h + 24, quint32(sampleRate));
    put32(h + 28, quint32(byteRate));
    put16(h + 32, quint16(blockAlign));
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, quint32(dataSize));

    char* body = h + headerSize;
    if constexpr (std::endian::native == std::endian::little) {
        if (!samples.empty())
            std::memcpy(body, samples.data(), dataSize);
    } else {
        for (size_t i = 0; i < samples.size(); ++i)
            qToLittleEndian(samples[i], body + 2 * i);
    }
    return out;
}

} // namespace vocapel::WavEncoder
