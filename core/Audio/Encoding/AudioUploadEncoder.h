#pragma once

#include "Audio/Encoding/RecordingAudioWriting.h"

namespace vocapel::AudioUploadEncoder {

// The M4A bytes of a WAV recording, made by `writer` through a file in the temporary
// directory that is removed again whether the conversion succeeds or throws. Errors of the
// writer and of reading the file back are thrown to the caller.
QByteArray m4aData(const QByteArray& wavData, RecordingAudioWriting& writer);

} // namespace vocapel::AudioUploadEncoder
