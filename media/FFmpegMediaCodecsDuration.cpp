#include "FFmpegMediaCodecs.h"

#include "FFmpegSupport.h"

#include <cmath>
#include <limits>

namespace vocapel {

namespace {

using namespace FFmpegSupport;

// Seconds from the first to the end of the last packet of the stream, read packet by
// packet; none when no packet carries a time.
std::optional<double> scannedSeconds(AVFormatContext* input, int streamIndex)
{
    const AVStream* stream = input->streams[streamIndex];
    PacketPtr packet(av_packet_alloc());
    if (!packet)
        return std::nullopt;
    int64_t first = std::numeric_limits<int64_t>::max();
    int64_t end = std::numeric_limits<int64_t>::min();
    while (av_read_frame(input, packet.get()) >= 0) {
        if (packet->stream_index == streamIndex) {
            const int64_t time = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
            if (time != AV_NOPTS_VALUE) {
                first = std::min(first, time);
                end = std::max(end, time + std::max<int64_t>(packet->duration, 0));
            }
        }
        av_packet_unref(packet.get());
    }
    if (end < first)
        return std::nullopt;
    return double(end - first) * av_q2d(stream->time_base);
}

// The file is whatever the user dropped: only audio containers may be probed, so a text
// sniffed as a playlist or a concat list never opens the files it names.
constexpr const char* audioDemuxers = "mp3,wav,mov,flac,aiff,ogg";

double usable(double seconds)
{
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

} // namespace

double FFmpegMediaCodecs::duration(const QUrl& url)
{
    if (!url.isLocalFile())
        return 0;
    InputFormatPtr input;
    if (openInput(input, url.toLocalFile(), nullptr, audioDemuxers) < 0)
        return 0;
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return 0;
    const int streamIndex
        = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (streamIndex < 0)
        return 0;
    // A length the container states (its header, edit list or frame table) is the one to
    // trust: it leaves out what the container says to skip. One the library only guessed
    // from the bit rate (a variable bit-rate MP3 without a frame table, a WAV without its
    // sizes) is replaced by the packets' own times.
    const bool stated = input->duration != AV_NOPTS_VALUE
        && input->duration_estimation_method != AVFMT_DURATION_FROM_BITRATE;
    if (stated)
        return usable(double(input->duration) / AV_TIME_BASE);
    if (const std::optional<double> seconds = scannedSeconds(input.get(), streamIndex))
        return usable(*seconds);
    if (input->duration == AV_NOPTS_VALUE)
        return 0;
    return usable(double(input->duration) / AV_TIME_BASE);
}

} // namespace vocapel
