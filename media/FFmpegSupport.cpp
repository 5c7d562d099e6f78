#include "FFmpegSupport.h"

#include "Audio/Encoding/FFmpegError.h"

#include <QFile>
#include <mutex>

extern "C" {
#include <libavutil/opt.h>
}

namespace vocapel::FFmpegSupport {

QString errorText(int code)
{
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    if (av_strerror(code, buffer, sizeof buffer) < 0)
        return QStringLiteral("Error number %1 occurred").arg(code);
    return QString::fromUtf8(buffer);
}

void throwError(int code)
{
    throw FFmpegError(code, errorText(code));
}

void check(int status)
{
    if (status < 0)
        throwError(status);
}

QByteArray fileUrl(const QString& path)
{
    // The explicit scheme keeps a path that looks like "http://..." a local path.
    return QByteArrayLiteral("file:") + QFile::encodeName(path);
}

void routeLibraryLog()
{
    // The library writes statistics, odd headers and its own view of every failure
    // ("[wav @ 0x...] invalid start code") to standard error, beside the program's own
    // messages. Each failure already reaches the caller as an error code that the
    // program reports in its words, so the library's lines are dropped.
    static std::once_flag routed;
    std::call_once(routed, [] { av_log_set_callback([](void*, int, const char*, va_list) {}); });
}

int openInput(InputFormatPtr& result, const QString& path, const AVInputFormat* format,
    const char* formatWhitelist)
{
    routeLibraryLog();

    const QByteArray url = fileUrl(path);
    AVDictionary* options = nullptr;
    AVFormatContext* context = nullptr;
    int status = av_dict_set(&options, "protocol_whitelist", "file", 0);
    if (status >= 0 && formatWhitelist)
        status = av_dict_set(&options, "format_whitelist", formatWhitelist, 0);
    if (status >= 0)
        status = avformat_open_input(&context, url.constData(), format, &options);
    // Holds the options the call did not use (or, after a failure, whatever was set).
    av_dict_free(&options);
    if (status < 0)
        return status;
    result.reset(context);
    return 0;
}

int openAudioDecoder(AVFormatContext* input, int& streamIndex, CodecContextPtr& result)
{
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(input, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (index < 0)
        return index;
    CodecContextPtr context(avcodec_alloc_context3(decoder));
    if (!context)
        return AVERROR(ENOMEM);
    int status = avcodec_parameters_to_context(context.get(), input->streams[index]->codecpar);
    if (status < 0)
        return status;
    status = avcodec_open2(context.get(), decoder, nullptr);
    if (status < 0)
        return status;
    streamIndex = index;
    result = std::move(context);
    return 0;
}

int makeMonoResampler(ResamplerPtr& result, const AVChannelLayout& inLayout,
    AVSampleFormat inFormat, int inRate, AVSampleFormat outFormat, int outRate)
{
    // The resampler's filter grows with the ratio of the rates: a header claiming about
    // 1 GHz made it take over a gigabyte and half a minute before failing or succeeding.
    const auto plausible = [](int rate) { return rate > 0 && rate <= maxSampleRate; };
    if (!plausible(inRate) || !plausible(outRate))
        return AVERROR(EINVAL);
    AVChannelLayout input{};
    int status = 0;
    if (inLayout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&input, inLayout.nb_channels);
    else
        status = av_channel_layout_copy(&input, &inLayout);
    if (status < 0)
        return status;
    AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
    SwrContext* raw = nullptr;
    status = swr_alloc_set_opts2(
        &raw, &mono, outFormat, outRate, &input, inFormat, inRate, 0, nullptr);
    av_channel_layout_uninit(&input);
    ResamplerPtr resampler(raw);
    if (status < 0)
        return status;
    if (!resampler)
        return AVERROR(ENOMEM);
    // Mixing several channels into one keeps the sum within full scale (the library would
    // otherwise only do so for integer output), so loud stereo never clips.
    status = av_opt_set_double(resampler.get(), "rematrix_maxval", 1.0, 0);
    if (status < 0)
        return status;
    status = swr_init(resampler.get());
    if (status < 0)
        return status;
    result = std::move(resampler);
    return 0;
}

int convert(SwrContext* resampler, AVFrame* transfer, const uint8_t* const* input, int count,
    const std::function<int(uint8_t* const* data, int samples)>& sink)
{
    const int capacity = transfer->nb_samples;
    int converted = swr_convert(
        resampler, transfer->data, capacity, const_cast<const uint8_t**>(input), count);
    for (;;) {
        if (converted < 0)
            return converted;
        if (converted > 0) {
            const int status = sink(transfer->data, converted);
            if (status < 0)
                return status;
        }
        // A full transfer buffer may leave converted samples inside the resampler; asking
        // again with no new input (not a flush, unless flushing already) takes them out.
        if (converted < capacity)
            return 0;
        converted = swr_convert(
            resampler, transfer->data, capacity, const_cast<const uint8_t**>(input), 0);
    }
}

} // namespace vocapel::FFmpegSupport
