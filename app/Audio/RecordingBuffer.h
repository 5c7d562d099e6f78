#pragma once

#include "Audio/PCMChunker.h"
#include "Audio/RecorderProtocol.h"

#include <QList>
#include <QVarLengthArray>
#include <memory>
#include <vector>

namespace vocapel {

class PcmConverter;

// One recording as the microphone delivers it: converts each buffer to 16 kHz mono 16-bit
// samples, keeps every sample, measures one level per `samplesPerLevel` samples and cuts
// 100 ms chunks for live streaming. A value without locks: its owner serialises the calls.
class RecordingBuffer {
public:
    static constexpr int targetRate = 16000;
    static constexpr qsizetype samplesPerLevel = 1600;

    // What one appended buffer completed, for the owner to hand on once it has let go of
    // its lock.
    struct Progress {
        QVarLengthArray<float, 8> levels;
        QList<QByteArray> chunks;
    };

    // Starts a new recording read through `converter`, dropping the previous one.
    void start(std::shared_ptr<PcmConverter> converter);
    // Converts and keeps `frames` whole frames of the converter's input format. Ignored
    // before `start` and after `finish`.
    Progress append(const void* data, qsizetype frames, int sampleRate);
    // Ends the recording and gives it as a WAV file (none when nothing was kept). The
    // samples move into the file; asking again before the next `start` gives the same file.
    // Samples waiting for a full chunk are dropped.
    RecordedAudio finish();

    // Samples of the current or last finished recording.
    qint64 sampleCount() const { return m_sampleCount; }

private:
    std::shared_ptr<PcmConverter> m_converter;
    std::vector<qint16> m_samples;
    qint64 m_sampleCount = 0;
    double m_levelSquareSum = 0;
    qint64 m_levelSampleCount = 0;
    PCMChunker m_chunker;
    RecordedAudio m_finished;
};

} // namespace vocapel
