// The WAV readers on any file: the chunk reader reads only within the bytes it is given and
// finds a data chunk that lies within the file; read from a prefix of the header with the
// file's size it finds the same chunk; the duration and the silence check agree with it on
// that chunk; the silence check reads no more samples than the file holds, and the levels it
// measures stay within full scale.
#include "Audio/AudioLevelAnalyzer.h"
#include "Audio/WavChunkReader.h"
#include "Audio/WavDuration.h"
#include "support/FuzzSupport.h"

#include <cmath>
#include <cstring>

using namespace vocapel;
using namespace vocapel::fuzz;

namespace {

// The reader over the fuzzer's own buffer (not a copy with a terminator after it), so that a
// read one byte past the end is a finding.
void checkChunkReader(QByteArrayView bytes)
{
    const qint64 size = bytes.size();
    const auto layout = WavChunkReader::read(bytes);
    if (layout) {
        // "RIFF", "WAVE", a 16-byte format chunk and the data's own header come first.
        FUZZ_EXPECT(layout->dataOffset >= 44 && layout->format.chunkSize >= 16);
        FUZZ_EXPECT(layout->dataSize >= 0 && layout->dataOffset + layout->dataSize <= size);
    }
    // A prefix of the file with its size: a prefix holding the data chunk's header finds
    // what the whole file gives, and none finds anything else.
    for (const qint64 cut : {size / 2, layout ? layout->dataOffset : size - 1}) {
        if (cut < 0)
            continue;
        const auto fromPrefix = WavChunkReader::read(bytes.first(cut), size);
        if (fromPrefix)
            FUZZ_EXPECT(layout && *fromPrefix == *layout);
        if (layout && cut >= layout->dataOffset)
            FUZZ_EXPECT(fromPrefix && *fromPrefix == *layout);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QByteArray wav = bytes.toByteArray();
    withoutExceptions([&] {
        checkChunkReader(bytes);
        const auto layout = WavChunkReader::read(wav);

        const auto seconds = WavDuration::seconds(wav);
        FUZZ_EXPECT(seconds.has_value() == (layout && layout->format.byteRate != 0));
        if (seconds)
            FUZZ_EXPECT(*seconds == double(layout->dataSize) / double(layout->format.byteRate));

        const auto samples = AudioLevelAnalyzer::samples(wav);
        FUZZ_EXPECT(samples.has_value()
            == (layout && layout->format.formatTag == 1 && layout->format.bitsPerSample == 16
                && layout->dataSize % 2 == 0));
        if (!samples)
            return;
        FUZZ_EXPECT(samples->size() * 2 + 44 <= size);
        FUZZ_EXPECT(qint64(samples->size()) * 2 == layout->dataSize);
        FUZZ_EXPECT(samples->empty()
            || std::memcmp(samples->data(), data + layout->dataOffset, samples->size() * 2) == 0);
        const AudioLevelMeasurement level = AudioLevelAnalyzer::measure(*samples);
        FUZZ_EXPECT(level.peak >= 0 && level.peak <= 1);
        FUZZ_EXPECT(level.rms >= 0 && level.rms <= 1);
        FUZZ_EXPECT(level.maxDB <= 0.0001 && level.floorDB <= level.maxDB);
        FUZZ_EXPECT(level.activeFrames >= 0
            && size_t(level.activeFrames) <= samples->size() / AudioLevelAnalyzer::frameLength);
        AudioLevelAnalyzer::isSilent(*samples);
    });
    return 0;
}
