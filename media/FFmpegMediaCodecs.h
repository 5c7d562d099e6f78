#pragma once

#include "Audio/Encoding/MediaCodecs.h"

namespace vocapel {

// MediaCodecs with the media library (FFmpeg): the media module's one object. Stateless;
// calls may run on any thread at once.
class FFmpegMediaCodecs final : public MediaCodecs {
public:
    void writeM4A(const QByteArray& wavData, const QUrl& to) override;
    double duration(const QUrl& url) override;
    std::unique_ptr<M4AEncoding> makeM4AEncoding() override;
    std::vector<qint16> decodeMono16k(const QUrl& from) override;
    std::unique_ptr<PcmResampling> makeMonoResampler(
        int channels, PcmSampleFormat format, int inputRate, int outputRate) override;
};

// The one instance, for the module's entry and for programs that link the library
// themselves (MediaModule::useLinked).
MediaCodecs& linkedMediaCodecs();

} // namespace vocapel
