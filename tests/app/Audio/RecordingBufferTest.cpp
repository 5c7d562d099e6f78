#include "Audio/RecordingBuffer.h"
#include "Audio/PcmConverter.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using namespace vocapel;

namespace {

QAudioFormat stereoFloat48k()
{
    QAudioFormat format;
    format.setSampleRate(48000);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Float);
    return format;
}

// Interleaved 48 kHz stereo float: a sine of `frequency` at `amplitude` on both channels.
std::vector<float> stereoSine(double frequency, double amplitude, qsizetype frames)
{
    std::vector<float> samples;
    samples.reserve(static_cast<size_t>(frames) * 2);
    for (qsizetype i = 0; i < frames; ++i) {
        const auto value = static_cast<float>(amplitude
            * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / 48000));
        samples.push_back(value);
        samples.push_back(value);
    }
    return samples;
}

std::vector<qint16> wavSamples(const QByteArray& wav)
{
    std::vector<qint16> samples;
    for (qsizetype at = 44; at + 1 < wav.size(); at += 2)
        samples.push_back(qFromLittleEndian<qint16>(wav.constData() + at));
    return samples;
}

// Records what the callbacks receive.
struct Received {
    std::vector<float> levels;
    QList<QByteArray> chunks;
    RecorderProtocol::LevelCallback onLevel()
    {
        return [this](float l) { levels.push_back(l); };
    }
    RecorderProtocol::ChunkCallback onChunk()
    {
        return [this](const QByteArray& c) { chunks.append(c); };
    }
};

class RecordingBufferTest : public ::testing::Test {
protected:
    // Samples already at 16 kHz mono go through unchanged, which keeps counts exact.
    void useTargetFormat() { buffer.start(PcmConverter::create(PcmConverter::targetFormat())); }
    void feed(const std::vector<qint16>& samples)
    {
        hand(buffer.append(samples.data(), static_cast<qsizetype>(samples.size()), 16000),
            received.onLevel(), received.onChunk());
    }
    // What the recorder does with a buffer's progress once its lock is released.
    static void hand(const RecordingBuffer::Progress& progress,
        const RecorderProtocol::LevelCallback& onLevel,
        const RecorderProtocol::ChunkCallback& onChunk)
    {
        for (const float level : progress.levels)
            onLevel(level);
        for (const QByteArray& chunk : progress.chunks)
            onChunk(chunk);
    }

    RecordingBuffer buffer;
    Received received;
};

} // namespace

TEST_F(RecordingBufferTest, ReportsOneLevelPer1600SamplesWhateverTheBufferSizes)
{
    struct Case {
        const char* label;
        std::vector<qsizetype> buffers;
        size_t levels;
    };
    const Case cases[] = {
        {"1,599 samples", {1599}, 0},
        {"1,600 samples", {1600}, 1},
        {"1,599 then 1", {1599, 1}, 1},
        {"3,200 in three uneven buffers", {1000, 1500, 700}, 2},
        {"one large buffer", {8000}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        useTargetFormat();
        received = {};
        for (const qsizetype size : c.buffers)
            feed(std::vector<qint16>(static_cast<size_t>(size), 1000));
        EXPECT_EQ(received.levels.size(), c.levels);
    }
}

TEST_F(RecordingBufferTest, LevelIsTwelveTimesTheRmsCappedAtOne)
{
    struct Case {
        qint16 sample;
        float expected;
    };
    const Case cases[] = {
        {0, 0.0f}, // silence
        {1638, 0.5999f}, // RMS 0.05
        {2731, 1.0f}, // RMS 1/12
        {-20000, 1.0f}, // loud
        {273, 0.09998f}, // quiet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sample);
        useTargetFormat();
        received = {};
        feed(std::vector<qint16>(1600, c.sample));
        ASSERT_EQ(received.levels.size(), 1u);
        EXPECT_NEAR(received.levels[0], c.expected, 1e-3);
    }
}

TEST_F(RecordingBufferTest, LevelAccumulatorsStartAfreshAtEachCapture)
{
    useTargetFormat();
    feed(std::vector<qint16>(1000, 30000));
    useTargetFormat();
    feed(std::vector<qint16>(1600, 0));
    ASSERT_EQ(received.levels.size(), 1u);
    EXPECT_EQ(received.levels[0], 0.0f);
}

TEST_F(RecordingBufferTest, ConvertsStereoFloatBuffersIntoOneContinuousRecording)
{
    buffer.start(PcmConverter::create(stereoFloat48k()));
    const qsizetype totalFrames = 3 * 48000;
    const std::vector<float> input = stereoSine(440, 0.5, totalFrames);
    for (qsizetype at = 0; at < totalFrames; at += 1600)
        hand(buffer.append(input.data() + at * 2, 1600, 48000), received.onLevel(),
            received.onChunk());

    const RecordedAudio recorded = buffer.finish();
    ASSERT_TRUE(recorded.audio.has_value());
    const std::vector<qint16> samples = wavSamples(*recorded.audio);
    // The resampler carries its state across buffers: only its one filter delay is
    // missing, not one per buffer.
    EXPECT_NEAR(static_cast<double>(samples.size()), 48000.0, 64.0);
    EXPECT_DOUBLE_EQ(recorded.duration, static_cast<double>(samples.size()) / 16000);

    // Same tone, same level (equal-weight mix of two equal channels), no seams.
    int crossings = 0;
    int largestStep = 0;
    int peak = 0;
    for (size_t i = 200; i < samples.size(); ++i) {
        if ((samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    const double seconds = static_cast<double>(samples.size() - 200) / 16000;
    EXPECT_NEAR(crossings / 2.0 / seconds, 440.0, 440.0 * 0.01);
    EXPECT_NEAR(peak, 16384, 400);
    EXPECT_LT(largestStep, 3000); // a sine of 440 Hz at half scale moves at most ~2,830 per sample

    // Levels and chunks follow the converted samples.
    EXPECT_EQ(received.levels.size(), samples.size() / 1600);
    ASSERT_EQ(static_cast<size_t>(received.chunks.size()), samples.size() / 1600);
    QByteArray chunkBytes;
    for (const QByteArray& chunk : received.chunks) {
        EXPECT_EQ(chunk.size(), 3200);
        chunkBytes += chunk;
    }
    EXPECT_EQ(chunkBytes, recorded.audio->mid(44, chunkBytes.size()));
}

TEST_F(RecordingBufferTest, StopReturnsTheSameRecordingUntilTheNextCapture)
{
    useTargetFormat();
    std::vector<qint16> samples(40000);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<qint16>(i % 2000 - 1000);
    feed(samples);

    const RecordedAudio first = buffer.finish();
    ASSERT_TRUE(first.audio.has_value());
    EXPECT_EQ(first.audio->size(), 44 + 80000);
    EXPECT_DOUBLE_EQ(first.duration, 2.5);
    EXPECT_EQ(wavSamples(*first.audio), samples);
    EXPECT_EQ(buffer.sampleCount(), 40000);

    // Stopped: buffers that still arrive are ignored.
    feed(std::vector<qint16>(1600, 5));
    const RecordedAudio second = buffer.finish();
    EXPECT_EQ(second.audio, first.audio);
    EXPECT_EQ(second.duration, first.duration);
    EXPECT_EQ(buffer.sampleCount(), 40000);

    useTargetFormat();
    EXPECT_EQ(buffer.sampleCount(), 0);
}

TEST_F(RecordingBufferTest, StopWithNothingCapturedGivesNoAudio)
{
    const RecordedAudio fresh = buffer.finish();
    EXPECT_FALSE(fresh.audio.has_value());
    EXPECT_EQ(fresh.duration, 0.0);

    useTargetFormat();
    const RecordedAudio empty = buffer.finish();
    EXPECT_FALSE(empty.audio.has_value());
    EXPECT_EQ(empty.duration, 0.0);
}

TEST_F(RecordingBufferTest, SamplesPendingForTheNextChunkAreDroppedAtStop)
{
    useTargetFormat();
    feed(std::vector<qint16>(2000, 7));
    EXPECT_EQ(received.chunks.size(), 1);
    buffer.finish();
    useTargetFormat();
    feed(std::vector<qint16>(1200, 9));
    EXPECT_EQ(received.chunks.size(), 1); // the 400 left over before stop did not carry on
}

TEST_F(RecordingBufferTest, ProgressIsHandedOnAfterTheBufferIsKept)
{
    // The recorder hands levels and chunks on after the append has returned: whoever
    // receives them already sees the whole buffer kept.
    useTargetFormat();
    std::vector<qint64> countsSeenByLevels;
    std::vector<qint64> countsSeenByChunks;
    const std::vector<qint16> samples(3200, 100);
    hand(
        buffer.append(samples.data(), 3200, 16000),
        [&](float) { countsSeenByLevels.push_back(buffer.sampleCount()); },
        [&](const QByteArray&) { countsSeenByChunks.push_back(buffer.sampleCount()); });
    EXPECT_EQ(countsSeenByLevels, (std::vector<qint64>{3200, 3200}));
    EXPECT_EQ(countsSeenByChunks, (std::vector<qint64>{3200, 3200}));
}
