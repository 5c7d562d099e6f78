#include "Audio/PcmConverter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using namespace vocapel;

namespace {

QAudioFormat format(int rate, int channels, QAudioFormat::SampleFormat sampleFormat)
{
    QAudioFormat result;
    result.setSampleRate(rate);
    result.setChannelCount(channels);
    result.setSampleFormat(sampleFormat);
    return result;
}

} // namespace

TEST(PcmConverter, OutputCapacityLeavesRoomForHeldBackSamples)
{
    struct Case {
        double rate;
        qsizetype frames;
        qsizetype expected;
    };
    const Case cases[] = {
        {48000, 1600, 566},
        {44100, 1600, 613},
        {16000, 1600, 1632},
        {8000, 3, 38},
        {48000, 0, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        EXPECT_EQ(PcmConverter::outputCapacity(c.rate, c.frames), c.expected);
    }
}

TEST(PcmConverter, AcceptsTheDeviceFormatsQtDelivers)
{
    struct Case {
        QAudioFormat input;
        bool converts;
        bool passThrough;
    };
    const Case cases[] = {
        {format(16000, 1, QAudioFormat::Int16), true, true},
        {format(16000, 2, QAudioFormat::Int16), true, false},
        {format(48000, 2, QAudioFormat::Float), true, false},
        {format(44100, 1, QAudioFormat::Int32), true, false},
        {format(22050, 6, QAudioFormat::UInt8), true, false},
        {format(48000, 2, QAudioFormat::Unknown), false, false},
        {format(0, 2, QAudioFormat::Int16), false, false},
        {format(48000, 0, QAudioFormat::Int16), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.sampleRate() * 100 + c.input.channelCount());
        const auto converter = PcmConverter::create(c.input);
        ASSERT_EQ(converter != nullptr, c.converts);
        if (converter) {
            EXPECT_EQ(converter->isPassThrough(), c.passThrough);
        }
    }
}

TEST(PcmConverter, MixesChannelsAtEqualWeight)
{
    // A microphone duplicated onto both channels keeps its level in mono; a signal on
    // one channel only comes out at half.
    struct Case {
        float left;
        float right;
        double expected;
    };
    const Case cases[] = {{0.5f, 0.5f, 0.5}, {0.8f, 0.0f, 0.4}, {0.9f, 0.9f, 0.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        auto converter = PcmConverter::create(format(16000, 2, QAudioFormat::Float));
        ASSERT_TRUE(converter);
        std::vector<float> input;
        for (int i = 0; i < 800; ++i) {
            input.push_back(c.left);
            input.push_back(c.right);
        }
        std::vector<qint16> output(900);
        const qsizetype count = converter->convert(input.data(), 800, output.data(), 900);
        ASSERT_GT(count, 400);
        EXPECT_NEAR(output[count - 1] / 32768.0, c.expected, 0.002);
    }
}

TEST(PcmConverter, PassThroughCopiesSamplesUnchanged)
{
    auto converter = PcmConverter::create(PcmConverter::targetFormat());
    ASSERT_TRUE(converter);
    const std::vector<qint16> input{1, -2, 32767, -32768, 0};
    std::vector<qint16> output(8, 99);
    ASSERT_EQ(converter->convert(input.data(), 5, output.data(), 8), 5);
    EXPECT_EQ(std::vector<qint16>(output.begin(), output.begin() + 5), input);
    EXPECT_EQ(converter->convert(input.data(), 5, output.data(), 3), 3);
}
