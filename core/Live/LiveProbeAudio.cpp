#include "LiveProbeAudio.h"

#include "Audio/Encoding/MediaModule.h"

namespace vocapel::LiveProbeAudio {

std::vector<qint16> samples(const QUrl& from)
{
    return MediaModule::codecs().decodeMono16k(from);
}

} // namespace vocapel::LiveProbeAudio
