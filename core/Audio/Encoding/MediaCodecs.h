#pragma once

#include <QByteArray>
#include <QUrl>
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <vector>

namespace vocapel {

// Encodes 16 kHz mono 16-bit samples into an M4A file held in memory. Used by one thread at
// a time.
class M4AEncoding {
public:
    virtual ~M4AEncoding() = default;

    // Encodes little-endian 16-bit samples. Throws.
    virtual void encode(const QByteArray& pcm) = 0;
    // Flushes the encoder, writes the trailer and gives the file's bytes. Throws.
    virtual QByteArray finish() = 0;
};

// The sample formats a capture device may deliver.
enum class PcmSampleFormat { uint8, int16, int32, float32 };

// Turns interleaved frames of one capture format into mono signed 16-bit samples at another
// rate, keeping its state from one buffer to the next.
class PcmResampling {
public:
    virtual ~PcmResampling() = default;

    // Converts `frames` frames at `input` into at most `capacity` samples at `output`.
    // Returns the number written, or a negative number on failure.
    virtual int convert(const uint8_t* input, int frames, uint8_t* output, int capacity) = 0;
};

// Everything the program does with the media library. The library and the many libraries it
// pulls in live in a module of their own, loaded the first time one of these is needed
// (MediaModule), so a program at rest never maps them.
class MediaCodecs {
public:
    // Changes whenever this interface does; a module built for another one is refused.
    static constexpr int interfaceVersion = 1;

    virtual ~MediaCodecs() = default;

    // Writes a WAV recording as AAC in an M4A file at a local file URL (16,000 Hz, one
    // channel, 48 kbit/s). Throws FileError, RecordingAudioWriterError or FFmpegError.
    virtual void writeM4A(const QByteArray& wavData, const QUrl& to) = 0;

    // The length in seconds of a local audio file; 0 when it cannot be known. Never throws.
    virtual double duration(const QUrl& url) = 0;

    // A new encoder for one recording (see M4AEncoding). Throws RecordingAudioWriterError.
    virtual std::unique_ptr<M4AEncoding> makeM4AEncoding() = 0;

    // Every audio frame of a local file, mixed to one channel at 16 kHz signed 16-bit.
    // Throws FileError when the file cannot be opened, read or decoded, and RecorderError
    // (converterUnavailable) when no converter to 16 kHz can be made.
    virtual std::vector<qint16> decodeMono16k(const QUrl& from) = 0;

    // A converter from `channels` interleaved channels of `format` at `inputRate` to mono
    // 16-bit at `outputRate`, every channel weighing the same; none when it cannot be made.
    virtual std::unique_ptr<PcmResampling> makeMonoResampler(
        int channels, PcmSampleFormat format, int inputRate, int outputRate)
        = 0;
};

} // namespace vocapel
