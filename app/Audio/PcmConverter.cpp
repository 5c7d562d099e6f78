#include "PcmConverter.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

namespace vocapel {

namespace {

AVSampleFormat sampleFormat(QAudioFormat::SampleFormat format)
{
    switch (format) {
    case QAudioFormat::UInt8:
        return AV_SAMPLE_FMT_U8;
    case QAudioFormat::Int16:
        return AV_SAMPLE_FMT_S16;
    case QAudioFormat::Int32:
        return AV_SAMPLE_FMT_S32;
    case QAudioFormat::Float:
        return AV_SAMPLE_FMT_FLT;
    default:
        return AV_SAMPLE_FMT_NONE;
    }
}

bool isTarget(const QAudioFormat& format)
{
    return format.sampleRate() == PcmConverter::outputRate && format.channelCount() == 1
        && format.sampleFormat() == QAudioFormat::Int16;
}

} // namespace

QAudioFormat PcmConverter::targetFormat()
{
    QAudioFormat format;
    format.setSampleRate(outputRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

qsizetype PcmConverter::outputCapacity(double inputRate, qsizetype frames)
{
    return static_cast<qsizetype>(std::ceil(outputRate / inputRate * static_cast<double>(frames)))
        + 32;
}

std::unique_ptr<PcmConverter> PcmConverter::create(const QAudioFormat& input)
{
    if (input.sampleRate() <= 0 || input.channelCount() <= 0)
        return nullptr;
    if (isTarget(input))
        return std::unique_ptr<PcmConverter>(new PcmConverter(input, nullptr));
    const AVSampleFormat inputFormat = sampleFormat(input.sampleFormat());
    if (inputFormat == AV_SAMPLE_FMT_NONE)
        return nullptr;

    const int channels = input.channelCount();
    AVChannelLayout inputLayout;
    av_channel_layout_default(&inputLayout, channels);
    AVChannelLayout outputLayout = AV_CHANNEL_LAYOUT_MONO;
    SwrContext* context = nullptr;
    if (swr_alloc_set_opts2(&context, &outputLayout, AV_SAMPLE_FMT_S16, outputRate, &inputLayout,
            inputFormat, input.sampleRate(), 0, nullptr)
        < 0) {
        av_channel_layout_uninit(&inputLayout);
        swr_free(&context);
        return nullptr;
    }
    av_channel_layout_uninit(&inputLayout);
    // Every channel counts equally: the channels of a microphone array all carry the
    // voice, they are not the surround layout the default down-mix would assume.
    const std::vector<double> matrix(static_cast<size_t>(channels), 1.0 / channels);
    if (swr_set_matrix(context, matrix.data(), channels) < 0 || swr_init(context) < 0) {
        swr_free(&context);
        return nullptr;
    }
    return std::unique_ptr<PcmConverter>(new PcmConverter(input, context));
}

PcmConverter::PcmConverter(const QAudioFormat& input, SwrContext* context)
    : m_input(input)
    , m_context(context)
{
}

PcmConverter::~PcmConverter()
{
    swr_free(&m_context);
}

qsizetype PcmConverter::convert(const void* data, qsizetype frames, qint16* out, qsizetype capacity)
{
    if (frames < 0 || capacity < 0)
        return -1;
    if (!m_context) {
        const qsizetype count = std::min(frames, capacity);
        if (count > 0)
            std::memcpy(out, data, static_cast<size_t>(count) * sizeof(qint16));
        return count;
    }
    constexpr qsizetype limit = std::numeric_limits<int>::max();
    if (frames > limit || capacity > limit)
        return -1;
    const auto* input = static_cast<const uint8_t*>(data);
    auto* output = reinterpret_cast<uint8_t*>(out);
    const int converted = swr_convert(
        m_context, &output, static_cast<int>(capacity), &input, static_cast<int>(frames));
    return converted < 0 ? -1 : converted;
}

} // namespace vocapel
