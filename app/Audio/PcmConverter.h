#pragma once

#include "Audio/Encoding/MediaCodecs.h"

#include <QAudioFormat>
#include <QtGlobal>
#include <memory>

namespace vocapel {

// Turns the capture format into 16 kHz mono signed 16-bit samples. One converter serves
// one capture: it carries the resampler's state from one buffer to the next, so the
// buffers join without a seam. When the device already delivers the target format it
// copies the samples through.
class PcmConverter {
public:
    static constexpr int outputRate = 16000;

    // The converter for `input`, or nothing when that format cannot be converted (or needs
    // the media module and it cannot be loaded).
    static std::unique_ptr<PcmConverter> create(const QAudioFormat& input);
    // The format captured without conversion.
    static QAudioFormat targetFormat();
    // Room for the output of `frames` input frames at `inputRate`, with a margin for
    // what the resampler holds back from earlier buffers.
    static qsizetype outputCapacity(double inputRate, qsizetype frames);

    ~PcmConverter();
    PcmConverter(const PcmConverter&) = delete;
    PcmConverter& operator=(const PcmConverter&) = delete;

    const QAudioFormat& inputFormat() const { return m_input; }
    bool isPassThrough() const { return m_resampler == nullptr; }

    // Converts `frames` interleaved frames of the input format and writes at most
    // `capacity` samples to `out`. Returns the number written, or -1 on failure.
    qsizetype convert(const void* data, qsizetype frames, qint16* out, qsizetype capacity);

private:
    PcmConverter(const QAudioFormat& input, std::unique_ptr<PcmResampling> resampler);

    QAudioFormat m_input;
    std::unique_ptr<PcmResampling> m_resampler;
};

} // namespace vocapel
