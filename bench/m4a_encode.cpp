// Encodes a 300 s 16 kHz mono recording to M4A with the program's writer and with the
// ffmpeg command on the same WAV, and prints the ratio of the best times (target <= 1.5).

#include "Services/AVRecordingAudioWriter.h"
#include "Services/AudioUploadEncoder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

namespace {

constexpr int sampleRate = 16000;
constexpr int seconds = 300;
constexpr int rounds = 3;

void appendLE(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// Something like a voice for the encoder: a gliding tone with overtones, syllable-like
// loudness changes and a little noise.
QByteArray recording()
{
    const int frames = sampleRate * seconds;
    QByteArray wav;
    wav.reserve(44 + 2 * frames);
    wav.append("RIFF");
    appendLE(wav, 36 + 2 * frames, 4);
    wav.append("WAVEfmt ");
    appendLE(wav, 16, 4);
    appendLE(wav, 1, 2);
    appendLE(wav, 1, 2);
    appendLE(wav, sampleRate, 4);
    appendLE(wav, sampleRate * 2, 4);
    appendLE(wav, 2, 2);
    appendLE(wav, 16, 2);
    wav.append("data");
    appendLE(wav, 2 * frames, 4);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 0.01);
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = double(i) / sampleRate;
        const double pitch = 140 + 40 * std::sin(2 * std::numbers::pi * 0.7 * t);
        phase += 2 * std::numbers::pi * pitch / sampleRate;
        const double envelope = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * 4 * t);
        const double voice
            = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase);
        const double value = std::clamp(0.25 * envelope * voice + noise(random), -1.0, 1.0);
        appendLE(wav, quint16(qint16(std::lround(value * 32767))), 2);
    }
    return wav;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        std::fprintf(stderr, "m4a_encode: the ffmpeg program is not installed\n");
        return 1;
    }
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("in.wav"));
    const QString output = folder.filePath(QStringLiteral("out.m4a"));
    const QByteArray wav = recording();
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size()) {
            std::fprintf(stderr, "m4a_encode: cannot write %s\n", qPrintable(input));
            return 1;
        }
    }

    vocapel::AVRecordingAudioWriter writer;
    qint64 best = std::numeric_limits<qint64>::max();
    qint64 bestReference = std::numeric_limits<qint64>::max();
    qsizetype size = 0;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        size = vocapel::AudioUploadEncoder::m4aData(wav, writer).size();
        best = std::min(best, timer.nsecsElapsed());

        timer.restart();
        QProcess process;
        process.start(ffmpeg,
            {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                QStringLiteral("-i"), input, QStringLiteral("-c:a"), QStringLiteral("aac"),
                QStringLiteral("-b:a"), QStringLiteral("48k"), QStringLiteral("-ar"),
                QStringLiteral("16000"), QStringLiteral("-ac"), QStringLiteral("1"), output});
        if (!process.waitForFinished(-1) || process.exitCode() != 0) {
            std::fprintf(stderr, "m4a_encode: ffmpeg failed: %s\n",
                process.readAllStandardError().constData());
            return 1;
        }
        bestReference = std::min(bestReference, timer.nsecsElapsed());
    }
    const double ratio = double(best) / double(bestReference);
    std::printf("m4a_encode: %d s recording, %lld bytes M4A\n", seconds, (long long)size);
    std::printf(
        "  writer %.3f s, ffmpeg %.3f s (best of %d)\n", best / 1e9, bestReference / 1e9, rounds);
    std::printf("  ratio %.2f (target <= 1.5): %s\n", ratio, ratio <= 1.5 ? "ok" : "TOO SLOW");
    return ratio <= 1.5 ? 0 : 2;
}
