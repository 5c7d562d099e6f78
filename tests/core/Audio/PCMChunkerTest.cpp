#include "Audio/PCMChunker.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

using namespace vocapel;

namespace {

QByteArray littleEndian(std::span<const qint16> samples)
{
    QByteArray bytes(qsizetype(samples.size()) * 2, Qt::Uninitialized);
    for (size_t i = 0; i < samples.size(); ++i)
        qToLittleEndian(samples[i], bytes.data() + 2 * i);
    return bytes;
}

// A ramp through the whole signed range, so that byte order and sign both show.
std::vector<qint16> ramp(size_t count, int start)
{
    std::vector<qint16> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = qint16(((start + int(i)) * 211) % 65536 - 32768);
    return samples;
}

} // namespace

TEST(PCMChunker, KeepsAnIncompleteChunkForTheNextPush)
{
    PCMChunker chunker;
    const auto first = ramp(1000, 0);
    const auto second = ramp(700, 1000);
    EXPECT_TRUE(chunker.push(first).isEmpty());

    const QList<QByteArray> chunks = chunker.push(second);
    ASSERT_EQ(chunks.size(), 1);
    ASSERT_EQ(chunks[0].size(), 3200);
    EXPECT_EQ(chunks[0].left(2000), littleEndian(first));
    EXPECT_EQ(chunks[0].mid(2000), littleEndian(std::span(second).first(600)));
    EXPECT_EQ(chunker.pending.size(), 100u);

    chunker.reset();
    EXPECT_TRUE(chunker.pending.empty());
    EXPECT_TRUE(chunker.push(ramp(1599, 0)).isEmpty());
}

// Whatever the piece sizes, the chunks joined are exactly the stream's complete
// 1,600-sample prefix, and the rest is pending.
TEST(PCMChunker, ChunksJoinToTheStreamWhateverThePieceSizes)
{
    const std::vector<std::vector<size_t>> pieceLists = {
        {1600, 1600, 1600},
        {1599, 1, 1601, 1599},
        {0, 4800, 0, 3},
        {1, 1, 1, 1600, 3197},
        {3200 * 3 + 17},
        {800, 800, 800, 800, 800},
    };
    for (const auto& pieces : pieceLists) {
        SCOPED_TRACE(testing::PrintToString(pieces));
        PCMChunker chunker;
        const size_t total = std::accumulate(pieces.begin(), pieces.end(), size_t(0));
        const auto stream = ramp(total, 5);
        QByteArray joined;
        size_t offset = 0;
        for (const size_t size : pieces) {
            for (const QByteArray& chunk : chunker.push(std::span(stream).subspan(offset, size))) {
                EXPECT_EQ(chunk.size(), 3200);
                joined += chunk;
            }
            offset += size;
            EXPECT_LT(chunker.pending.size(), 1600u);
        }
        const size_t complete = total / 1600 * 1600;
        EXPECT_EQ(joined, littleEndian(std::span(stream).first(complete)));
        EXPECT_EQ(chunker.pending, std::vector<qint16>(stream.begin() + complete, stream.end()));
    }
}
