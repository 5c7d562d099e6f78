#include "Audio/Encoding/MediaCodecs.h"
#include "FFmpegMediaCodecs.h"

#include <QtGlobal>

// The module's only exported symbol (MediaModuleLoader::entryName).
extern "C" Q_DECL_EXPORT vocapel::MediaCodecs* vocapel_media_codecs(int interfaceVersion)
{
    if (interfaceVersion != vocapel::MediaCodecs::interfaceVersion)
        return nullptr;
    return &vocapel::linkedMediaCodecs();
}
