#pragma once

#include "AudioEngineStartError.h"
#include "Foundation/WorkerThread.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace vocapel {

// The capture side of the recorder: a thread of its own that owns the QAudioSource and
// hands every buffer it reads to a handler on that thread. The calls below block until
// the capture thread has done the work. One engine keeps its chosen device from one
// capture to the next; a fresh engine records from the system default.
class AudioCaptureEngine {
public:
    // Called on the capture thread with whole frames of the capture format.
    using BufferHandler
        = std::function<void(const char* data, qsizetype frames, const QAudioFormat& format)>;

    AudioCaptureEngine();
    ~AudioCaptureEngine();
    AudioCaptureEngine(const AudioCaptureEngine&) = delete;
    AudioCaptureEngine& operator=(const AudioCaptureEngine&) = delete;

    // A null device means the system default at the time of each start.
    void setDevice(const QAudioDevice& device);
    // The device the next start opens: the chosen one, else the current default input.
    QAudioDevice inputDevice() const;

    // Opens the input device with `format` and starts delivering buffers of at most
    // `framesPerBuffer` frames. Returns the source's error when it could not start.
    std::optional<AudioEngineStartError> start(
        const QAudioFormat& format, qsizetype framesPerBuffer, BufferHandler handler);
    // Hands over what the source still holds, then stops it. Nothing after it reaches
    // the handler.
    void stop();
    bool isRunning() const;

private:
    struct Capture;

    void runOnCaptureThread(const std::function<void()>& work) const;

    QAudioDevice m_device;
    std::unique_ptr<WorkerThread> m_worker; // capture work is queued to its context
    std::unique_ptr<Capture> m_capture; // touched only on the worker thread
};

} // namespace vocapel
