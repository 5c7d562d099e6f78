#pragma once

// The program's one AAC encoder and M4A muxer, shared by the recording writer and the
// encoder that runs while a recording is made, so both give the same bytes for the same
// samples. Only sources of the media module include this header (it names the media
// library's types).

#include "FFmpegSupport.h"

namespace vocapel {

// Mono 16,000 Hz planar float samples in, an M4A file out through the muxer's I/O context.
// Use: create, attach the I/O context, writeHeader, allocateBuffers, write as often as
// needed, finish.
class AacM4AOutput {
public:
    static constexpr int sampleRate = 16000;
    static constexpr int bitRate = 48000;

    // Sets up the muxer and the encoder. `url` names the destination, whose extension
    // chooses the container, unless `formatName` names the muxer itself. Returns 0 or a
    // negative code.
    int create(const char* url, const char* formatName);
    // The muxer, for the caller to attach its I/O context (`pb`) before writeHeader.
    AVFormatContext* format() const { return m_output.get(); }
    // Returns 0 or a negative code.
    int writeHeader();
    // False when a frame, packet or queue cannot be allocated.
    bool allocateBuffers();

    // Queues `samples` and encodes every full frame. Throws FFmpegError.
    void write(const uint8_t* const* data, int samples);
    // Converts `count` samples from `input` (null: flush the resampler) through `resampler`
    // and `transfer` (see FFmpegSupport::convert) and writes them. Throws FFmpegError.
    void writeConverted(
        SwrContext* resampler, AVFrame* transfer, const uint8_t* const* input, int count);
    // Encodes what is queued, drains the encoder and writes the trailer. Throws FFmpegError.
    void finish();

    // A frame of mono 16,000 Hz planar float samples with room for `samples`; null when it
    // cannot be allocated.
    static FFmpegSupport::FramePtr makeFrame(int samples);

private:
    void encodeQueued(bool finishing);
    // A null frame drains the encoder.
    void encode(const AVFrame* frame);

    // Released in reverse order: buffers first, then the encoder and the muxer.
    FFmpegSupport::OutputFormatPtr m_output;
    AVStream* m_stream = nullptr;
    FFmpegSupport::CodecContextPtr m_encoder;
    FFmpegSupport::AudioFifoPtr m_fifo;
    FFmpegSupport::FramePtr m_frame;
    FFmpegSupport::PacketPtr m_packet;
    int m_frameSize = 0;
    int64_t m_samplesEncoded = 0;
};

} // namespace vocapel
