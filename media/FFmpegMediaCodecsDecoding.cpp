#include "FFmpegMediaCodecs.h"

#include "Audio/Encoding/FFmpegError.h"
#include "Audio/RecorderError.h"
#include "FFmpegSupport.h"
#include "Foundation/FileError.h"

namespace vocapel {

namespace {

using namespace FFmpegSupport;

constexpr int targetRate = 16000;
constexpr int transferCapacity = 4096;

// Decoded frames to 16 kHz mono. The resampler is made for the first frame and made again
// (after handing out what it still holds) when a stream changes its format midway.
class Collector {
public:
    void add(const AVFrame* frame)
    {
        if (!m_resampler || !sameInput(frame)) {
            flush();
            if (makeMonoResampler(m_resampler, frame->ch_layout,
                    static_cast<AVSampleFormat>(frame->format), frame->sample_rate,
                    AV_SAMPLE_FMT_S16, targetRate)
                < 0)
                throw RecorderError::converterUnavailable();
            m_format = frame->format;
            m_rate = frame->sample_rate;
            check(av_channel_layout_copy(&m_layout, &frame->ch_layout));
            if (!m_transfer)
                m_transfer = makeTransfer();
        }
        run(frame->extended_data, frame->nb_samples);
    }

    void flush()
    {
        if (m_resampler)
            run(nullptr, 0);
    }

    std::vector<qint16> take() { return std::move(m_samples); }

    ~Collector() { av_channel_layout_uninit(&m_layout); }

private:
    bool sameInput(const AVFrame* frame) const
    {
        return frame->format == m_format && frame->sample_rate == m_rate
            && av_channel_layout_compare(&frame->ch_layout, &m_layout) == 0;
    }

    static FramePtr makeTransfer()
    {
        FramePtr frame(av_frame_alloc());
        if (!frame)
            throw RecorderError::converterUnavailable();
        frame->format = AV_SAMPLE_FMT_S16;
        frame->sample_rate = targetRate;
        frame->nb_samples = transferCapacity;
        av_channel_layout_default(&frame->ch_layout, 1);
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            throw RecorderError::converterUnavailable();
        return frame;
    }

    void run(const uint8_t* const* input, int count)
    {
        std::vector<qint16>& samples = m_samples;
        check(convert(m_resampler.get(), m_transfer.get(), input, count,
            [&samples](uint8_t* const* data, int converted) {
                const auto* first = reinterpret_cast<const qint16*>(data[0]);
                samples.insert(samples.end(), first, first + converted);
                return 0;
            }));
    }

    ResamplerPtr m_resampler;
    FramePtr m_transfer;
    int m_format = -1;
    int m_rate = 0;
    AVChannelLayout m_layout{};
    std::vector<qint16> m_samples;
};

} // namespace

namespace {

std::vector<qint16> decodedSamples(const QString& path)
{
    InputFormatPtr input;
    check(openInput(input, path, nullptr));
    check(avformat_find_stream_info(input.get(), nullptr));
    int streamIndex = -1;
    CodecContextPtr decoder;
    check(openAudioDecoder(input.get(), streamIndex, decoder));

    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    if (!packet || !frame)
        throwError(AVERROR(ENOMEM));

    Collector collector;
    const auto decode = [&](const AVPacket* toSend) {
        check(avcodec_send_packet(decoder.get(), toSend));
        for (;;) {
            const int status = avcodec_receive_frame(decoder.get(), frame.get());
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                return;
            check(status);
            collector.add(frame.get());
            av_frame_unref(frame.get());
        }
    };

    int status;
    while ((status = av_read_frame(input.get(), packet.get())) >= 0) {
        if (packet->stream_index == streamIndex)
            decode(packet.get());
        av_packet_unref(packet.get());
    }
    if (status != AVERROR_EOF)
        throwError(status);
    decode(nullptr);
    collector.flush();
    return collector.take();
}

} // namespace

std::vector<qint16> FFmpegMediaCodecs::decodeMono16k(const QUrl& from)
{
    const QString path = from.toLocalFile();
    try {
        return decodedSamples(path);
    } catch (const FFmpegError& error) {
        // The library's own texts are English and name no file: say what went wrong the way
        // every other file read of the program does.
        if (error.code() == AVERROR(ENOENT))
            throw FileError(FileError::Kind::noSuchFile, path);
        throw FileError(FileError::Kind::readFailed, path);
    }
}

} // namespace vocapel
