#include "RecordingBuffer.h"

#include "Audio/WavEncoder.h"
#include "PcmConverter.h"

#include <algorithm>
#include <cmath>

namespace vocapel {

void RecordingBuffer::start(std::shared_ptr<PcmConverter> converter)
{
    m_converter = std::move(converter);
    m_samples.clear();
    m_sampleCount = 0;
    m_levelSquareSum = 0;
    m_levelSampleCount = 0;
    m_chunker.reset();
    m_finished = {};
}

RecordingBuffer::Progress RecordingBuffer::append(
    const void* data, qsizetype frames, int sampleRate)
{
    Progress progress;
    if (!m_converter || frames <= 0 || sampleRate <= 0)
        return progress;
    const qsizetype capacity = PcmConverter::outputCapacity(sampleRate, frames);
    const size_t keptBefore = m_samples.size();
    m_samples.resize(keptBefore + static_cast<size_t>(capacity));
    const qsizetype count
        = m_converter->convert(data, frames, m_samples.data() + keptBefore, capacity);
    m_samples.resize(keptBefore + static_cast<size_t>(std::max<qsizetype>(count, 0)));
    if (count <= 0)
        return progress;
    m_sampleCount = static_cast<qint64>(m_samples.size());

    const std::span<const qint16> converted(
        m_samples.data() + keptBefore, static_cast<size_t>(count));
    for (const qint16 sample : converted) {
        const double normalized = sample / 32768.0;
        m_levelSquareSum += normalized * normalized;
        if (++m_levelSampleCount == samplesPerLevel) {
            const double rms = std::sqrt(m_levelSquareSum / m_levelSampleCount);
            progress.levels.append(static_cast<float>(std::min(rms * 12.0, 1.0)));
            m_levelSquareSum = 0;
            m_levelSampleCount = 0;
        }
    }
    progress.chunks = m_chunker.push(converted);
    return progress;
}

RecordedAudio RecordingBuffer::finish()
{
    if (!m_converter)
        return m_finished;
    m_converter.reset();
    m_chunker.reset();
    const std::vector<qint16> samples = std::move(m_samples);
    m_samples = {};
    if (!samples.empty()) {
        m_finished = {WavEncoder::encode(samples, targetRate, 1),
            static_cast<double>(samples.size()) / targetRate};
    }
    return m_finished;
}

} // namespace vocapel
