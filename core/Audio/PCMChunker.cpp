#include "PCMChunker.h"

#include <QtEndian>
#include <bit>
#include <cstring>

namespace vocapel {

namespace {

QByteArray chunkFrom(const qint16* samples)
{
    QByteArray chunk(PCMChunker::bytesPerChunk, Qt::Uninitialized);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(chunk.data(), samples, PCMChunker::bytesPerChunk);
    } else {
        for (qsizetype i = 0; i < PCMChunker::samplesPerChunk; ++i)
            qToLittleEndian(samples[i], chunk.data() + 2 * i);
    }
    return chunk;
}

} // namespace

QList<QByteArray> PCMChunker::push(std::span<const qint16> samples)
{
    QList<QByteArray> chunks;
    const qsizetype total = qsizetype(pending.size()) + qsizetype(samples.size());
    if (total < samplesPerChunk) {
        pending.insert(pending.end(), samples.begin(), samples.end());
        return chunks;
    }
    chunks.reserve(total / samplesPerChunk);

    // Complete the pending piece first, then cut straight from the input so that the
    // common case (pieces of whole chunks) never copies through `pending`.
    size_t used = 0;
    if (!pending.empty()) {
        used = size_t(samplesPerChunk) - pending.size();
        pending.insert(pending.end(), samples.begin(), samples.begin() + used);
        chunks.append(chunkFrom(pending.data()));
        pending.clear();
    }
    while (samples.size() - used >= size_t(samplesPerChunk)) {
        chunks.append(chunkFrom(samples.data() + used));
        used += size_t(samplesPerChunk);
    }
    pending.assign(samples.begin() + used, samples.end());
    return chunks;
}

void PCMChunker::reset()
{
    pending.clear();
}

} // namespace vocapel
