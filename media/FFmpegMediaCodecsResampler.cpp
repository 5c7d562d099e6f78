#include "FFmpegMediaCodecs.h"

#include "FFmpegSupport.h"

#include <vector>

namespace vocapel {

namespace {

AVSampleFormat sampleFormat(PcmSampleFormat format)
{
    switch (format) {
    case PcmSampleFormat::uint8:
        return AV_SAMPLE_FMT_U8;
    case PcmSampleFormat::int16:
        return AV_SAMPLE_FMT_S16;
    case PcmSampleFormat::int32:
        return AV_SAMPLE_FMT_S32;
    case PcmSampleFormat::float32:
        return AV_SAMPLE_FMT_FLT;
    }
    return AV_SAMPLE_FMT_NONE;
}

class Resampler final : public PcmResampling {
public:
    explicit Resampler(FFmpegSupport::ResamplerPtr context)
        : m_context(std::move(context))
    {
    }

    int convert(const uint8_t* input, int frames, uint8_t* output, int capacity) override
    {
        return swr_convert(m_context.get(), &output, capacity, &input, frames);
    }

private:
    FFmpegSupport::ResamplerPtr m_context;
};

} // namespace

std::unique_ptr<PcmResampling> FFmpegMediaCodecs::makeMonoResampler(
    int channels, PcmSampleFormat format, int inputRate, int outputRate)
{
    const AVSampleFormat inputFormat = sampleFormat(format);
    if (channels <= 0 || inputRate <= 0 || outputRate <= 0 || inputFormat == AV_SAMPLE_FMT_NONE)
        return nullptr;
    AVChannelLayout inputLayout;
    av_channel_layout_default(&inputLayout, channels);
    AVChannelLayout outputLayout = AV_CHANNEL_LAYOUT_MONO;
    SwrContext* context = nullptr;
    const int status = swr_alloc_set_opts2(&context, &outputLayout, AV_SAMPLE_FMT_S16, outputRate,
        &inputLayout, inputFormat, inputRate, 0, nullptr);
    av_channel_layout_uninit(&inputLayout);
    FFmpegSupport::ResamplerPtr owned(context);
    if (status < 0)
        return nullptr;
    // Every channel counts equally: the channels of a microphone array all carry the
    // voice, they are not the surround layout the default down-mix would assume.
    const std::vector<double> matrix(static_cast<size_t>(channels), 1.0 / channels);
    if (swr_set_matrix(context, matrix.data(), channels) < 0 || swr_init(context) < 0)
        return nullptr;
    return std::make_unique<Resampler>(std::move(owned));
}

} // namespace vocapel
