#include "M4ARecordingWriter.h"

#include "Audio/Encoding/MediaModule.h"

namespace vocapel {

void M4ARecordingWriter::writeM4A(const QByteArray& wavData, const QUrl& to)
{
    MediaModule::codecs().writeM4A(wavData, to);
}

} // namespace vocapel
