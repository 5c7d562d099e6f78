#include "FFmpegMediaCodecs.h"

namespace vocapel {

MediaCodecs& linkedMediaCodecs()
{
    static FFmpegMediaCodecs codecs;
    return codecs;
}

} // namespace vocapel
