#include "AVRecordingAudioWriter.h"

#include "Services/FFmpegSupport.h"
#include "Services/RecordingAudioWriterError.h"
#include "Util/FileSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace vocapel {

namespace {

using namespace FFmpegSupport;

constexpr int outputSampleRate = 16000;
constexpr int outputBitRate = 48000;
constexpr int transferCapacity = 4096;

// Removes the temporary WAV however the conversion ends.
class RemoveOnExit {
public:
    explicit RemoveOnExit(QString path)
        : m_path(std::move(path))
    {
    }
    ~RemoveOnExit() { QFile::remove(m_path); }
    RemoveOnExit(const RemoveOnExit&) = delete;
    RemoveOnExit& operator=(const RemoveOnExit&) = delete;

private:
    QString m_path;
};

[[noreturn]] void throwInput(int code)
{
    throw RecordingAudioWriterError::input(errorText(code));
}

[[noreturn]] void throwOutput(int code)
{
    throw RecordingAudioWriterError::output(errorText(code));
}

void check(int status)
{
    if (status < 0)
        throwError(status);
}

// One conversion: the decoded WAV goes through the resampler into a FIFO that hands the
// encoder frames of exactly its frame size (only the last one may be shorter).
class Conversion {
public:
    void openInput(const QString& wavPath)
    {
        int status = FFmpegSupport::openInput(m_input, wavPath, av_find_input_format("wav"));
        if (status < 0)
            throwInput(status);
        status = openAudioDecoder(m_input.get(), m_streamIndex, m_decoder);
        if (status < 0)
            throwInput(status);
    }

    void openOutput(const QString& m4aPath)
    {
        const QByteArray url = fileUrl(m4aPath);
        AVFormatContext* raw = nullptr;
        int status = avformat_alloc_output_context2(&raw, nullptr, nullptr, url.constData());
        m_output.reset(raw);
        if (status < 0)
            throwOutput(status);
        if (!m_output)
            throwOutput(AVERROR(ENOMEM));

        const AVCodec* codec = avcodec_find_encoder_by_name("aac");
        if (!codec)
            throwOutput(AVERROR_ENCODER_NOT_FOUND);
        m_encoder.reset(avcodec_alloc_context3(codec));
        if (!m_encoder)
            throwOutput(AVERROR(ENOMEM));
        m_encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
        m_encoder->sample_rate = outputSampleRate;
        const AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        status = av_channel_layout_copy(&m_encoder->ch_layout, &mono);
        if (status < 0)
            throwOutput(status);
        m_encoder->bit_rate = outputBitRate;
        m_encoder->time_base = AVRational{1, outputSampleRate};
        if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
            m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        status = avcodec_open2(m_encoder.get(), codec, nullptr);
        if (status < 0)
            throwOutput(status);

        m_stream = avformat_new_stream(m_output.get(), nullptr);
        if (!m_stream)
            throwOutput(AVERROR(ENOMEM));
        status = avcodec_parameters_from_context(m_stream->codecpar, m_encoder.get());
        if (status < 0)
            throwOutput(status);
        m_stream->time_base = m_encoder->time_base;

        status = makeMonoResampler(m_resampler, m_decoder->ch_layout, m_decoder->sample_fmt,
            m_decoder->sample_rate, AV_SAMPLE_FMT_FLTP, outputSampleRate);
        if (status < 0)
            throwOutput(status);

        AVDictionary* options = nullptr;
        status = av_dict_set(&options, "protocol_whitelist", "file", 0);
        if (status >= 0)
            status = avio_open2(&m_output->pb, url.constData(), AVIO_FLAG_WRITE, nullptr, &options);
        av_dict_free(&options);
        if (status < 0)
            throwOutput(status);
        status = avformat_write_header(m_output.get(), nullptr);
        if (status < 0)
            throwOutput(status);
    }

    void allocateBuffers()
    {
        m_transfer = makeFrame(transferCapacity);
        m_fifo.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, 1, transferCapacity));
        m_frameSize = m_encoder->frame_size > 0 ? m_encoder->frame_size : 1024;
        m_encodeFrame = makeFrame(m_frameSize);
        m_packet.reset(av_packet_alloc());
        m_decoded.reset(av_frame_alloc());
        if (!m_transfer || !m_fifo || !m_encodeFrame || !m_packet || !m_decoded)
            throw RecordingAudioWriterError::bufferAllocationFailed();
    }

    void copy()
    {
        int status;
        while ((status = av_read_frame(m_input.get(), m_packet.get())) >= 0) {
            if (m_packet->stream_index == m_streamIndex)
                decode(m_packet.get());
            av_packet_unref(m_packet.get());
        }
        if (status != AVERROR_EOF)
            throwError(status);
        decode(nullptr);
        resample(nullptr, 0);
        encodeFromFifo(true);
        encode(nullptr);
        check(av_write_trailer(m_output.get()));
        // Closing here rather than in the destructor lets a failing close be reported.
        check(avio_closep(&m_output->pb));
    }

private:
    FramePtr makeFrame(int samples) const
    {
        FramePtr frame(av_frame_alloc());
        if (!frame)
            return nullptr;
        frame->format = AV_SAMPLE_FMT_FLTP;
        frame->sample_rate = outputSampleRate;
        frame->nb_samples = samples;
        const AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        if (av_channel_layout_copy(&frame->ch_layout, &mono) < 0)
            return nullptr;
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            return nullptr;
        return frame;
    }

    // A null packet drains the decoder.
    void decode(const AVPacket* packet)
    {
        check(avcodec_send_packet(m_decoder.get(), packet));
        for (;;) {
            const int status = avcodec_receive_frame(m_decoder.get(), m_decoded.get());
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                return;
            check(status);
            resample(m_decoded->extended_data, m_decoded->nb_samples);
            av_frame_unref(m_decoded.get());
            encodeFromFifo(false);
        }
    }

    // Null input flushes the resampler.
    void resample(const uint8_t* const* input, int count)
    {
        AVAudioFifo* fifo = m_fifo.get();
        check(convert(m_resampler.get(), m_transfer.get(), input, count,
            [fifo](uint8_t* const* data, int samples) {
                const int written = av_audio_fifo_write(
                    fifo, reinterpret_cast<void**>(const_cast<uint8_t**>(data)), samples);
                return written < 0 ? written : written < samples ? AVERROR(ENOMEM) : 0;
            }));
    }

    void encodeFromFifo(bool finishing)
    {
        for (;;) {
            const int available = av_audio_fifo_size(m_fifo.get());
            if (available == 0 || (available < m_frameSize && !finishing))
                return;
            const int samples = std::min(available, m_frameSize);
            check(av_frame_make_writable(m_encodeFrame.get()));
            m_encodeFrame->nb_samples = samples;
            const int read = av_audio_fifo_read(
                m_fifo.get(), reinterpret_cast<void**>(m_encodeFrame->data), samples);
            check(read < 0 ? read : read < samples ? AVERROR_BUG : 0);
            m_encodeFrame->pts = m_samplesEncoded;
            m_samplesEncoded += samples;
            encode(m_encodeFrame.get());
        }
    }

    // A null frame drains the encoder.
    void encode(const AVFrame* frame)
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

    // Released in reverse order: buffers first, then the encoder and the output file (closed
    // before the input it was made from).
    InputFormatPtr m_input;
    CodecContextPtr m_decoder;
    int m_streamIndex = -1;
    OutputFormatPtr m_output;
    AVStream* m_stream = nullptr;
    CodecContextPtr m_encoder;
    ResamplerPtr m_resampler;
    FramePtr m_transfer;
    AudioFifoPtr m_fifo;
    FramePtr m_encodeFrame;
    FramePtr m_decoded;
    PacketPtr m_packet;
    int m_frameSize = 0;
    int64_t m_samplesEncoded = 0;
};

} // namespace

void AVRecordingAudioWriter::writeM4A(const QByteArray& wavData, const QUrl& to)
{
    const QString destination = to.toLocalFile();
    const QString wavPath = QFileInfo(destination)
                                .absoluteDir()
                                .filePath(QLatin1Char('.')
                                    + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()
                                    + QStringLiteral(".wav"));
    FileSupport::writeAtomically(wavPath, wavData);
    const RemoveOnExit removeWav(wavPath);

    Conversion conversion;
    conversion.openInput(wavPath);
    conversion.openOutput(destination);
    conversion.allocateBuffers();
    conversion.copy();
}

} // namespace vocapel
