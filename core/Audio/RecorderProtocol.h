#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace vocapel {

struct RecordedAudio {
    std::optional<QByteArray> audio; // a complete 16 kHz mono 16-bit WAV file
    double duration = 0; // samples / 16000
};

// The microphone recorder.
class RecorderProtocol {
public:
    // Called on the audio capture thread; must be safe from any thread.
    using LevelCallback = std::function<void(float)>;
    using ChunkCallback = std::function<void(const QByteArray&)>; // 3,200-byte PCM chunks

    virtual ~RecorderProtocol() = default;

    // Blocking; run off the main thread. An empty uid means the system default input.
    // Returns once capturing runs; throws RecorderError or the engine's own error.
    virtual void start(const QString& inputDeviceUID, LevelCallback onLevel, ChunkCallback onChunk)
        = 0;
    // Stops capturing and returns everything captured since the last start. The samples
    // are kept until the next start, so a second stop returns the same recording.
    virtual RecordedAudio stop() = 0;
};

} // namespace vocapel
