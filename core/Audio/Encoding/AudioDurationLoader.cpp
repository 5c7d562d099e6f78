#include "AudioDurationLoader.h"

#include "Audio/Encoding/MediaModule.h"

namespace vocapel {

double AudioDurationLoader::duration(const QUrl& url)
{
    try {
        return MediaModule::codecs().duration(url);
    } catch (...) {
        // Without the media module the length is unknown (the loader logged why).
        return 0;
    }
}

} // namespace vocapel
