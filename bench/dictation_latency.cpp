// What a dictation waits for between the stop and the upload: 60 s of speech-like audio go
// through the recorder's chunk path (its RecordingBuffer) into the M4A stream encoder (as
// fast as the encoder takes them), then the stop; measured is the stop until the Gemini
// request body is ready (the recorder's WAV, the encoder's last frames and trailer, the
// body). Reference: the ffmpeg command encoding the same WAV in the same run. Targets: ratio
// <= 0.1, and the M4A at most 0.2 of the WAV's size. Prints both; exits non-zero when one is
// missed.
#include "Audio/Encoding/AudioUploadEncoder.h"
#include "Audio/Encoding/M4ARecordingWriter.h"
#include "Audio/Encoding/M4AStreamEncoder.h"
#include "Audio/PcmConverter.h"
#include "Audio/RecordingBuffer.h"
#include "Audio/WavEncoder.h"
#include "FFmpegReference.h"
#include "Providers/Gemini/GeminiRequestBody.h"
#include "SpeechLikeAudio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <thread>

using namespace vocapel;

namespace {

constexpr int seconds = 60;
constexpr int rounds = 3;
constexpr qsizetype framesPerBuffer = 1600;
constexpr double ratioTarget = 0.1;
constexpr double sizeTarget = 0.2;

struct Dictation {
    double stopSeconds = 0; // the stop until the request body is ready
    QByteArray m4a;
};

// One recording: the capture buffers go through the recorder's buffer, its chunks into the
// encoder; the next buffer comes once the encoder has caught up, as it does with a live
// microphone.
Dictation dictate(const QByteArray& wav)
{
    RecordingBuffer recording;
    M4AStreamEncoder encoder(qint64(seconds + 1) * M4AStreamEncoder::sampleRate);

    recording.start(PcmConverter::create(PcmConverter::targetFormat()));
    const char* samples = wav.constData() + WavEncoder::headerSize;
    const qsizetype frames = (wav.size() - WavEncoder::headerSize) / 2;
    for (qsizetype at = 0; at < frames; at += framesPerBuffer) {
        const RecordingBuffer::Progress progress = recording.append(
            samples + 2 * at, std::min(framesPerBuffer, frames - at), M4AStreamEncoder::sampleRate);
        for (const QByteArray& chunk : progress.chunks)
            encoder.append(chunk);
        while (encoder.pendingSampleCount() > 0)
            std::this_thread::yield();
    }

    QElapsedTimer timer;
    timer.start();
    const RecordedAudio recorded = recording.finish();
    Dictation result;
    result.m4a = encoder.finish(recorded.audio.value_or(QByteArray()));
    const QByteArray body = GeminiRequestBody::audio(
        result.m4a, QStringLiteral("audio/m4a"), QStringLiteral("整えてください"), std::nullopt);
    result.stopSeconds = double(timer.nsecsElapsed()) / 1e9;
    if (body.isEmpty())
        std::fprintf(stderr, "warning: empty request body\n");
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const QString input = folder.filePath(QStringLiteral("in.wav"));
    const QString output = folder.filePath(QStringLiteral("out.m4a"));
    const auto speech = bench::speechLikeWav(seconds, input);
    if (!speech)
        return 1;
    const QByteArray& wav = *speech;

    double best = 1e9;
    double bestReference = 1e9;
    QByteArray m4a;
    for (int round = 0; round < rounds; ++round) {
        const Dictation dictation = dictate(wav);
        best = std::min(best, dictation.stopSeconds);
        m4a = dictation.m4a;
        const double reference = bench::ffmpegSeconds(input, output);
        if (reference < 0)
            return 1;
        bestReference = std::min(bestReference, reference);
    }
    M4ARecordingWriter writer;
    if (m4a != AudioUploadEncoder::m4aData(wav, writer)) {
        std::fprintf(stderr, "dictation_latency: the streamed M4A differs from the writer's\n");
        return 1;
    }

    const double ratio = best / bestReference;
    const double size = double(m4a.size()) / double(wav.size());
    const bool ratioMet = ratio <= ratioTarget;
    const bool sizeMet = size <= sizeTarget;
    std::printf("dictation_latency: %d s of speech, %lld bytes WAV, %lld bytes M4A\n", seconds,
        static_cast<long long>(wav.size()), static_cast<long long>(m4a.size()));
    std::printf("  stop to request body %.1f ms, ffmpeg %.1f ms (best of %d)\n", best * 1e3,
        bestReference * 1e3, rounds);
    std::printf(
        "  ratio %.3f (target <= %.1f): %s\n", ratio, ratioTarget, ratioMet ? "ok" : "TOO SLOW");
    std::printf("  M4A size %.3f of the WAV (target <= %.1f): %s\n", size, sizeTarget,
        sizeMet ? "ok" : "TOO BIG");
    return ratioMet && sizeMet ? 0 : 2;
}
