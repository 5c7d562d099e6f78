#pragma once

// Owning holders and shared steps for the media library. Only sources of the media module
// include this header: the library's headers stay out of every other part of the program.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <QString>
#include <functional>
#include <memory>

namespace vocapel::FFmpegSupport {

struct InputFormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct OutputFormatCloser {
    void operator()(AVFormatContext* context) const
    {
        // An I/O context the caller made itself stays the caller's to free.
        if (context->pb && context->oformat && !(context->oformat->flags & AVFMT_NOFILE)
            && !(context->flags & AVFMT_FLAG_CUSTOM_IO))
            avio_closep(&context->pb);
        avformat_free_context(context);
    }
};
struct CodecContextFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ResamplerFreer {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
struct AudioFifoFreer {
    void operator()(AVAudioFifo* fifo) const { av_audio_fifo_free(fifo); }
};

using InputFormatPtr = std::unique_ptr<AVFormatContext, InputFormatCloser>;
using OutputFormatPtr = std::unique_ptr<AVFormatContext, OutputFormatCloser>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, CodecContextFreer>;
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerFreer>;
using AudioFifoPtr = std::unique_ptr<AVAudioFifo, AudioFifoFreer>;

// The library's text for an error code.
QString errorText(int code);
// Throws FFmpegError for a negative code.
[[noreturn]] void throwError(int code);
// Throws FFmpegError when `status` is a negative code.
void check(int status);

// The local file at `path`, as a URL the library opens with its file protocol only.
QByteArray fileUrl(const QString& path);

// Keeps the library's own log lines off the terminal. Idempotent; openInput calls it, and
// so does every use of the library that opens no input (the stream encoder).
void routeLibraryLog();

// Opens a local file for reading. Only the file protocol is allowed, also for anything the
// file refers to (a playlist naming network addresses fails instead of connecting).
// `format` forces a demuxer; null lets the library probe, among the demuxers named in
// `formatWhitelist` (comma-separated) when one is given. Returns 0 or a negative code.
int openInput(InputFormatPtr& result, const QString& path, const AVInputFormat* format,
    const char* formatWhitelist = nullptr);

// Finds the best audio stream of an opened input and opens its decoder.
// Returns 0 or a negative code.
int openAudioDecoder(AVFormatContext* input, int& streamIndex, CodecContextPtr& result);

// The highest sample rate audio hardware and formats use (768 kHz); a stream that claims
// more is damaged or made up.
inline constexpr int maxSampleRate = 768000;

// A resampler from the given input to mono at `outRate` in `outFormat`; a layout without a
// channel order counts as the usual layout of its channel count. Rates outside
// 1...maxSampleRate are refused (AVERROR(EINVAL)) before anything is built.
// Returns 0 or a negative code.
int makeMonoResampler(ResamplerPtr& result, const AVChannelLayout& inLayout,
    AVSampleFormat inFormat, int inRate, AVSampleFormat outFormat, int outRate);

// Converts `count` samples from `input` (null: flush what the resampler still holds) through
// `transfer` (its nb_samples is the capacity) and hands each filled part to `sink`, which
// returns 0 or a negative code. Returns 0 or the first negative code.
int convert(SwrContext* resampler, AVFrame* transfer, const uint8_t* const* input, int count,
    const std::function<int(uint8_t* const* data, int samples)>& sink);

} // namespace vocapel::FFmpegSupport
