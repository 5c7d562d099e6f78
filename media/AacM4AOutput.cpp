#include "AacM4AOutput.h"

#include <algorithm>

namespace vocapel {

using namespace FFmpegSupport;

int AacM4AOutput::create(const char* url, const char* formatName)
{
    AVFormatContext* raw = nullptr;
    int status = avformat_alloc_output_context2(&raw, nullptr, formatName, url);
    m_output.reset(raw);
    if (status < 0)
        return status;
    if (!m_output)
        return AVERROR(ENOMEM);

    const AVCodec* codec = avcodec_find_encoder_by_name("aac");
    if (!codec)
        return AVERROR_ENCODER_NOT_FOUND;
    m_encoder.reset(avcodec_alloc_context3(codec));
    if (!m_encoder)
        return AVERROR(ENOMEM);
    m_encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    m_encoder->sample_rate = sampleRate;
    const AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    status = av_channel_layout_copy(&m_encoder->ch_layout, &mono);
    if (status < 0)
        return status;
    m_encoder->bit_rate = bitRate;
    m_encoder->time_base = AVRational{1, sampleRate};
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The library's default coder overshoots 48 kbit/s on noisy speech by a fifth and takes
    // about three times as long; the fast coder holds the rate.
    AVDictionary* options = nullptr;
    status = av_dict_set(&options, "aac_coder", "fast", 0);
    if (status >= 0)
        status = avcodec_open2(m_encoder.get(), codec, &options);
    av_dict_free(&options);
    if (status < 0)
        return status;

    m_stream = avformat_new_stream(m_output.get(), nullptr);
    if (!m_stream)
        return AVERROR(ENOMEM);
    status = avcodec_parameters_from_context(m_stream->codecpar, m_encoder.get());
    if (status < 0)
        return status;
    m_stream->time_base = m_encoder->time_base;
    return 0;
}

int AacM4AOutput::writeHeader()
{
    return avformat_write_header(m_output.get(), nullptr);
}

FramePtr AacM4AOutput::makeFrame(int samples)
{
    FramePtr frame(av_frame_alloc());
    if (!frame)
        return nullptr;
    frame->format = AV_SAMPLE_FMT_FLTP;
    frame->sample_rate = sampleRate;
    frame->nb_samples = samples;
    const AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    if (av_channel_layout_copy(&frame->ch_layout, &mono) < 0)
        return nullptr;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    return frame;
}

bool AacM4AOutput::allocateBuffers()
{
    m_frameSize = m_encoder->frame_size > 0 ? m_encoder->frame_size : 1024;
    m_fifo.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, 1, 4 * m_frameSize));
    m_frame = makeFrame(m_frameSize);
    m_packet.reset(av_packet_alloc());
    return m_fifo && m_frame && m_packet;
}

void AacM4AOutput::write(const uint8_t* const* data, int samples)
{
    const int written = av_audio_fifo_write(
        m_fifo.get(), reinterpret_cast<void**>(const_cast<uint8_t**>(data)), samples);
    check(written < 0 ? written : written < samples ? AVERROR(ENOMEM) : 0);
    encodeQueued(false);
}

void AacM4AOutput::writeConverted(
    SwrContext* resampler, AVFrame* transfer, const uint8_t* const* input, int count)
{
    check(convert(resampler, transfer, input, count, [this](uint8_t* const* data, int samples) {
        write(data, samples);
        return 0;
    }));
}

void AacM4AOutput::finish()
{
    encodeQueued(true);
    encode(nullptr);
    check(av_write_trailer(m_output.get()));
}

// Hands the encoder frames of exactly its frame size; only the last one may be shorter.
void AacM4AOutput::encodeQueued(bool finishing)
{
    for (;;) {
        const int available = av_audio_fifo_size(m_fifo.get());
        if (available == 0 || (available < m_frameSize && !finishing))
            return;
        const int samples = std::min(available, m_frameSize);
        check(av_frame_make_writable(m_frame.get()));
        m_frame->nb_samples = samples;
        const int read
            = av_audio_fifo_read(m_fifo.get(), reinterpret_cast<void**>(m_frame->data), samples);
        check(read < 0 ? read : read < samples ? AVERROR_BUG : 0);
        m_frame->pts = m_samplesEncoded;
        m_samplesEncoded += samples;
        encode(m_frame.get());
    }
}

void AacM4AOutput::encode(const AVFrame* frame)
{
    check(avcodec_send_frame(m_encoder.get(), frame));
    for (;;) {
        const int status = avcodec_receive_packet(m_encoder.get(), m_packet.get());
        if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
            return;
        check(status);
        av_packet_rescale_ts(m_packet.get(), m_encoder->time_base, m_stream->time_base);
        m_packet->stream_index = m_stream->index;
        check(av_interleaved_write_frame(m_output.get(), m_packet.get()));
    }
}

} // namespace vocapel
