#pragma once

#include "Audio/WavEncoder.h"
#include "support/TestAudio.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <optional>

namespace vocapel::bench {

// A recording the encoder finds as hard as a real dictation: espeak-ng's Japanese voice,
// repeated to `seconds`, over a low pink-noise floor, as the recorder's 16 kHz mono WAV.
// A pure tone would be several times cheaper to encode. None (with a message on standard
// error) when espeak-ng, sox or ffmpeg is missing. The WAV is also written to `path`, for the
// ffmpeg command to read.
inline std::optional<QByteArray> speechLikeWav(int seconds, const QString& path)
{
    QString error;
    const auto samples = test::japaneseSpeech(
        QStringLiteral("きょうはいいてんきですね。あしたのかいぎは、ごごさんじからにかいの"
                       "かいぎしつでおこないます。しりょうはまえもってよんでおいてください。"),
        seconds, 0.02, &error);
    if (!samples) {
        std::fprintf(stderr, "no speech-like audio: %s\n", qPrintable(error));
        return std::nullopt;
    }
    const QByteArray wav = WavEncoder::encode(*samples, 16000, 1);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return std::nullopt;
    }
    return wav;
}

} // namespace vocapel::bench
