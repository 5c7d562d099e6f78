#pragma once

#include "Audio/Encoding/RecordingAudioWriting.h"

namespace vocapel {

// The program's recording writer: AAC in an M4A container, 16,000 Hz, one channel,
// 48 kbit/s. Holds no state, so one object may serve several threads at once.
//
// Throws FileError when the WAV bytes cannot be put beside the destination,
// RecordingAudioWriterError when the conversion cannot be set up, FFmpegError for a
// failure while copying the audio (a partial file may then remain at the destination), and
// MediaModuleError when the media module cannot be loaded.
class M4ARecordingWriter : public RecordingAudioWriting {
public:
    M4ARecordingWriter() = default;

    void writeM4A(const QByteArray& wavData, const QUrl& to) override;
};

} // namespace vocapel
