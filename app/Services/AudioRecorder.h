#pragma once

#include "Services/RecorderProtocol.h"
#include "Util/PCMChunker.h"
#include "Util/RecorderDiagnostics.h"

#include <QAudioFormat>
#include <memory>
#include <mutex>
#include <vector>

namespace vocapel {

class AppLogger;
class AudioCaptureEngine;
class InputDeviceListing;
class PcmConverter;

struct AudioRecorderOptions {
    // Open the device in its own format and convert, even when it offers 16 kHz mono
    // 16-bit directly.
    bool convertFromDeviceFormat = false;
};

// The microphone recorder: captures the chosen input device on a thread of its own,
// converts what the device delivers to 16 kHz mono 16-bit samples, keeps every sample
// of the recording, reports a level per 100 ms of audio, cuts 100 ms chunks for live
// streaming and hands the whole recording back as a WAV file on stop.
class AudioRecorder : public RecorderProtocol, public RecorderDiagnostics {
public:
    static constexpr int targetRate = 16000;
    static constexpr qsizetype framesPerBuffer = 1600;
    static constexpr qsizetype samplesPerLevel = 1600;

    using Options = AudioRecorderOptions;

    AudioRecorder(InputDeviceListing& inputDevices, AppLogger& logger, Options options = {});
    // A recorder that logs nothing.
    explicit AudioRecorder(InputDeviceListing& inputDevices, Options options = {});
    ~AudioRecorder() override;
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    // Blocking; must not run on the thread that handles the main window.
    void start(
        const QString& inputDeviceUID, LevelCallback onLevel, ChunkCallback onChunk) override;
    RecordedAudio stop() override;
    qint64 bufferedSampleCount() const override;

    // The capture path, reachable without a device so the conversion can be driven
    // directly. `reset` empties the recording and installs the converter of a new
    // capture; `consume` converts and keeps one buffer of whole frames in the
    // converter's input format. Levels and chunks are handed on after the recorder's
    // lock is released, so either callback may call back into the recorder.
    void reset(std::shared_ptr<PcmConverter> converter);
    void consume(const void* data, qsizetype frames, int sampleRate, const LevelCallback& onLevel,
        const ChunkCallback& onChunk);

private:
    void log(const QString& message) const;
    void cleanUpFailedStart();

    InputDeviceListing& m_inputDevices;
    AppLogger* m_logger;
    Options m_options;

    mutable std::mutex m_lock; // guards the fields down to m_chunker
    std::vector<qint16> m_samples;
    std::shared_ptr<PcmConverter> m_converter;
    double m_levelSquareSum = 0;
    qint64 m_levelSampleCount = 0;
    PCMChunker m_chunker;

    // Serialises start and stop, which both replace or drive the engine.
    std::mutex m_controlLock;
    std::unique_ptr<AudioCaptureEngine> m_engine;
};

} // namespace vocapel
