// Converting a long capture: the recorder's per-buffer path (resampling, mono mix,
// levels, chunks, keeping every sample, the WAV at stop) over 600 s of 48 kHz stereo
// float in 1,600-frame buffers, against sox converting the same audio from a file to
// 16 kHz mono 16-bit in the same run. Target: at most twice sox's time and at least
// 100 times faster than real time.
#include "Audio/PcmConverter.h"
#include "Audio/RecordingBuffer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

using namespace vocapel;

namespace {

constexpr int inputRate = 48000;
constexpr int channels = 2;
constexpr int totalSeconds = 600;
constexpr int blockSeconds = 10; // generated once, repeated to the full length
constexpr qsizetype framesPerBuffer = 1600;

// Voice-like material: a few partials with a slow vibrato, an envelope and some noise.
std::vector<float> makeBlock()
{
    std::vector<float> block(static_cast<size_t>(blockSeconds) * inputRate * channels);
    std::mt19937 random(7);
    std::normal_distribution<float> noise(0.0f, 0.01f);
    double phase = 0;
    for (qsizetype i = 0; i < qsizetype(blockSeconds) * inputRate; ++i) {
        const double t = static_cast<double>(i) / inputRate;
        phase += 2 * std::numbers::pi * (180 + 20 * std::sin(2 * std::numbers::pi * 3 * t))
            / inputRate;
        const double envelope = 0.5 + 0.5 * std::sin(2 * std::numbers::pi * 0.7 * t);
        const double voice = envelope
            * (0.3 * std::sin(phase) + 0.15 * std::sin(2 * phase) + 0.08 * std::sin(5 * phase));
        block[static_cast<size_t>(i) * 2] = static_cast<float>(voice) + noise(random);
        block[static_cast<size_t>(i) * 2 + 1] = static_cast<float>(0.9 * voice) + noise(random);
    }
    return block;
}

void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}
void put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

bool writeFloatWav(const QString& path, const std::vector<float>& block)
{
    const quint32 dataSize
        = static_cast<quint32>(block.size() * sizeof(float) * (totalSeconds / blockSeconds));
    QByteArray header;
    header.append("RIFF");
    put32(header, 4 + 26 + 8 + dataSize);
    header.append("WAVEfmt ");
    put32(header, 18);
    put16(header, 3); // IEEE float
    put16(header, channels);
    put32(header, inputRate);
    put32(header, inputRate * channels * 4);
    put16(header, channels * 4);
    put16(header, 32);
    put16(header, 0);
    header.append("data");
    put32(header, dataSize);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(header);
    const auto* bytes = reinterpret_cast<const char*>(block.data());
    for (int i = 0; i < totalSeconds / blockSeconds; ++i)
        file.write(bytes, static_cast<qint64>(block.size() * sizeof(float)));
    return file.error() == QFileDevice::NoError;
}

double secondsOfRecorder(const std::vector<float>& block, qsizetype& samplesOut)
{
    RecordingBuffer recording;
    QAudioFormat format;
    format.setSampleRate(inputRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Float);
    qint64 levels = 0;
    qint64 chunkBytes = 0;
    const qsizetype blockFrames = qsizetype(blockSeconds) * inputRate;

    QElapsedTimer timer;
    timer.start();
    recording.start(PcmConverter::create(format));
    for (int repeat = 0; repeat < totalSeconds / blockSeconds; ++repeat) {
        for (qsizetype at = 0; at < blockFrames; at += framesPerBuffer) {
            const qsizetype frames = std::min(framesPerBuffer, blockFrames - at);
            const RecordingBuffer::Progress progress
                = recording.append(block.data() + at * channels, frames, inputRate);
            levels += progress.levels.size();
            for (const QByteArray& chunk : progress.chunks)
                chunkBytes += chunk.size();
        }
    }
    const RecordedAudio recorded = recording.finish();
    const double seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    samplesOut = recorded.audio ? (recorded.audio->size() - 44) / 2 : 0;
    if (levels == 0 || chunkBytes == 0)
        std::fprintf(stderr, "warning: no levels or chunks were reported\n");
    return seconds;
}

double secondsOfSox(const QString& input, const QString& output)
{
    QElapsedTimer timer;
    timer.start();
    QProcess sox;
    sox.start(QStringLiteral("sox"),
        {input, QStringLiteral("-r"), QStringLiteral("16000"), QStringLiteral("-c"),
            QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"), output});
    if (!sox.waitForFinished(600000) || sox.exitCode() != 0) {
        std::fprintf(stderr, "sox failed: %s\n", sox.readAllStandardError().constData());
        return -1;
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const std::vector<float> block = makeBlock();
    const QString input = dir.filePath(QStringLiteral("in.wav"));
    const QString output = dir.filePath(QStringLiteral("out.wav"));
    if (!writeFloatWav(input, block)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(input));
        return 1;
    }

    std::vector<double> ours;
    std::vector<double> sox;
    qsizetype samples = 0;
    for (int run = 0; run < 3; ++run) {
        ours.push_back(secondsOfRecorder(block, samples));
        const double soxSeconds = secondsOfSox(input, output);
        if (soxSeconds < 0)
            return 1;
        sox.push_back(soxSeconds);
    }
    const double oursMedian = median(ours);
    const double soxMedian = median(sox);
    const double ratio = oursMedian / soxMedian;
    const double realTime = totalSeconds / oursMedian;
    std::printf("audio: %d s of %d Hz %d-channel float in %lld-frame buffers -> %lld samples\n",
        totalSeconds, inputRate, channels, static_cast<long long>(framesPerBuffer),
        static_cast<long long>(samples));
    std::printf("recorder: %.3f s   sox: %.3f s   (medians of 3)\n", oursMedian, soxMedian);
    std::printf("ratio recorder/sox: %.2f (target <= 2)\n", ratio);
    std::printf("speed: %.0fx real time (target >= 100x)\n", realTime);
    const bool met = ratio <= 2.0 && realTime >= 100.0;
    std::printf("%s\n", met ? "targets met" : "targets MISSED");
    return met ? 0 : 2;
}
