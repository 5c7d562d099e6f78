#pragma once

#include <QByteArray>
#include <QUrl>

namespace vocapel {

// Writes a WAV recording as an AAC M4A file at a local file URL. Throws on failure.
class RecordingAudioWriting {
public:
    virtual ~RecordingAudioWriting() = default;
    virtual void writeM4A(const QByteArray& wavData, const QUrl& to) = 0;
};

} // namespace vocapel
