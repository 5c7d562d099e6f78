// Encodes 60 s of speech-like audio to M4A with the program's writer and with the ffmpeg
// command on the same WAV, and prints the ratio of the best times (target <= 1.5).

#include "Audio/Encoding/AudioUploadEncoder.h"
#include "Audio/Encoding/M4ARecordingWriter.h"
#include "FFmpegReference.h"
#include "SpeechLikeAudio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

constexpr int seconds = 60;
constexpr int rounds = 3;

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("in.wav"));
    const QString output = folder.filePath(QStringLiteral("out.m4a"));
    const auto speech = vocapel::bench::speechLikeWav(seconds, input);
    if (!speech)
        return 1;
    const QByteArray& wav = *speech;

    vocapel::M4ARecordingWriter writer;
    qint64 best = std::numeric_limits<qint64>::max();
    qint64 bestReference = std::numeric_limits<qint64>::max();
    qsizetype size = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        size = vocapel::AudioUploadEncoder::m4aData(wav, writer).size();
        best = std::min(best, timer.nsecsElapsed());

        const double reference = vocapel::bench::ffmpegSeconds(input, output);
        if (reference < 0)
            return 1;
        bestReference = std::min(bestReference, qint64(reference * 1e9));
    }
    const double ratio = double(best) / double(bestReference);
    std::printf("m4a_encode: %d s of speech, %lld bytes M4A (%.3f of the WAV)\n", seconds,
        (long long)size, double(size) / double(wav.size()));
    std::printf(
        "  writer %.3f s, ffmpeg %.3f s (best of %d)\n", best / 1e9, bestReference / 1e9, rounds);
    std::printf("  ratio %.2f (target <= 1.5): %s\n", ratio, ratio <= 1.5 ? "ok" : "TOO SLOW");
    return ratio <= 1.5 ? 0 : 2;
}
