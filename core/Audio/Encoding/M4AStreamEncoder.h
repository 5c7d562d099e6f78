#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <memory>

namespace vocapel {

// Encodes one recording to M4A while it is being made, so that its upload bytes are ready
// a moment after the stop. The recorder's 16 kHz mono 16-bit samples are queued by
// `append` and encoded on a thread of this object's own with the recording writer's encoder
// and muxer: the result is byte for byte what `AudioUploadEncoder::m4aData` gives for the
// finished recording's WAV. Only the encoded bytes are kept, never a second copy of the
// samples once they are encoded.
//
// The encoder comes from the media module, which the thread loads when it is not loaded yet,
// so a first recording's stop does not wait for the module.
//
// A failure at any point (the media module, the encoder, more samples than the limit, a
// finished recording that is not the audio appended) is kept and thrown by `finish`, so the
// caller can encode the WAV instead. Destroying the encoder drops everything, finished or not.
class M4AStreamEncoder {
public:
    static constexpr int sampleRate = 16000;

    // `maxSamples`: the most samples the recording may bring (its length limit).
    explicit M4AStreamEncoder(qint64 maxSamples);
    ~M4AStreamEncoder();
    M4AStreamEncoder(const M4AStreamEncoder&) = delete;
    M4AStreamEncoder& operator=(const M4AStreamEncoder&) = delete;

    // Queues little-endian 16-bit samples, such as the recorder's chunks. Safe from any
    // thread, the audio thread included: it never waits for the encoding and never drops
    // samples (past the limit the stream fails instead). Ignored after a failure and after
    // `finish`.
    void append(const QByteArray& pcm);

    // Blocking; for a worker thread. Queues whatever `wav` (the recorder's WAV of this
    // recording) holds beyond the appended samples, waits for the backlog, then flushes
    // the encoder and writes the trailer. Returns the M4A bytes, or throws the failure
    // (M4AStreamError, FFmpegError, RecordingAudioWriterError, MediaModuleError). Call it
    // once.
    QByteArray finish(const QByteArray& wav);

    // Samples appended but not encoded yet.
    qint64 pendingSampleCount() const;

private:
    class Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace vocapel
