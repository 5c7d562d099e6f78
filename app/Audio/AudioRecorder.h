#pragma once

#include "Audio/RecorderDiagnostics.h"
#include "Audio/RecorderProtocol.h"
#include "Audio/RecordingBuffer.h"

#include <QAudioFormat>
#include <memory>
#include <mutex>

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
    static constexpr int targetRate = RecordingBuffer::targetRate;
    static constexpr qsizetype framesPerBuffer = 1600;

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

private:
    // One buffer from the capture thread. Levels and chunks are handed on after the
    // recorder's lock is released, so either callback may call back into the recorder.
    void consume(const void* data, qsizetype frames, int sampleRate, const LevelCallback& onLevel,
        const ChunkCallback& onChunk);

    void log(const QString& message) const;
    void cleanUpFailedStart();

    InputDeviceListing& m_inputDevices;
    AppLogger* m_logger;
    Options m_options;

    mutable std::mutex m_lock; // guards m_buffer
    RecordingBuffer m_buffer;

    // Serialises start and stop, which both replace or drive the engine.
    std::mutex m_controlLock;
    std::unique_ptr<AudioCaptureEngine> m_engine;
};

} // namespace vocapel
