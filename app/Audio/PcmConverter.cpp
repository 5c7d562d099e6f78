#include "PcmConverter.h"

#include "Audio/Encoding/MediaModule.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace vocapel {

namespace {

std::optional<PcmSampleFormat> sampleFormat(QAudioFormat::SampleFormat format)
{
    switch (format) {
    case QAudioFormat::UInt8:
        return PcmSampleFormat::uint8;
    case QAudioFormat::Int16:
        return PcmSampleFormat::int16;
    case QAudioFormat::Int32:
        return PcmSampleFormat::int32;
    case QAudioFormat::Float:
        return PcmSampleFormat::float32;
    default:
        return std::nullopt;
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
    const std::optional<PcmSampleFormat> inputFormat = sampleFormat(input.sampleFormat());
    if (!inputFormat)
        return nullptr;
    std::unique_ptr<PcmResampling> resampler;
    try {
        resampler = MediaModule::codecs().makeMonoResampler(
            input.channelCount(), *inputFormat, input.sampleRate(), outputRate);
    } catch (...) {
        // No media module: the format cannot be converted (the loader logged why).
    }
    if (!resampler)
        return nullptr;
    return std::unique_ptr<PcmConverter>(new PcmConverter(input, std::move(resampler)));
}

PcmConverter::PcmConverter(const QAudioFormat& input, std::unique_ptr<PcmResampling> resampler)
    : m_input(input)
    , m_resampler(std::move(resampler))
{
}

PcmConverter::~PcmConverter() = default;

qsizetype PcmConverter::convert(const void* data, qsizetype frames, qint16* out, qsizetype capacity)
{
    if (frames < 0 || capacity < 0)
        return -1;
    if (!m_resampler) {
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
    const int converted
        = m_resampler->convert(input, static_cast<int>(frames), output, static_cast<int>(capacity));
    return converted < 0 ? -1 : converted;
}

} // namespace vocapel
