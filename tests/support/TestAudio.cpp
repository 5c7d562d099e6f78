#include "TestAudio.h"

#include "support/ExternalTool.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace vocapel::test {

namespace {

void appendLE16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void appendLE32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

int bytesPerSample(SampleEncoding encoding)
{
    switch (encoding) {
    case SampleEncoding::unsigned8:
        return 1;
    case SampleEncoding::signed16:
        return 2;
    case SampleEncoding::float32:
        return 4;
    }
    return 2;
}

std::optional<QByteArray> run(const QString& program, const QStringList& arguments, QString* error)
{
    const auto path = findTool(program);
    if (!path) {
        if (error)
            *error = program + QStringLiteral(" is not installed");
        return std::nullopt;
    }
    const ToolRun result = runTool(*path, arguments, 60000);
    if (result.exitCode != 0) {
        if (error)
            *error = QString::fromUtf8(result.standardError);
        return std::nullopt;
    }
    return result.standardOutput;
}

} // namespace

QByteArray wavFile(const QByteArray& body, int sampleRate, int channels, SampleEncoding encoding)
{
    const int sampleBytes = bytesPerSample(encoding);
    QByteArray out;
    out.append("RIFF");
    appendLE32(out, quint32(36 + body.size()));
    out.append("WAVEfmt ");
    appendLE32(out, 16);
    appendLE16(out, encoding == SampleEncoding::float32 ? 3 : 1);
    appendLE16(out, quint16(channels));
    appendLE32(out, quint32(sampleRate));
    appendLE32(out, quint32(sampleRate * channels * sampleBytes));
    appendLE16(out, quint16(channels * sampleBytes));
    appendLE16(out, quint16(sampleBytes * 8));
    out.append("data");
    appendLE32(out, quint32(body.size()));
    return out + body;
}

QByteArray toneWav(int sampleRate, int channels, double seconds, SampleEncoding encoding,
    double frequency, double amplitude)
{
    const qint64 frames = std::llround(seconds * sampleRate);
    QByteArray body;
    body.reserve(frames * channels * bytesPerSample(encoding));
    for (qint64 i = 0; i < frames; ++i) {
        const double value
            = amplitude * std::sin(2 * std::numbers::pi * frequency * double(i) / sampleRate);
        for (int c = 0; c < channels; ++c) {
            switch (encoding) {
            case SampleEncoding::unsigned8:
                body.append(char(quint8(std::lround(128 + value * 127))));
                break;
            case SampleEncoding::signed16:
                appendLE16(body, quint16(qint16(std::lround(value * 32767))));
                break;
            case SampleEncoding::float32: {
                const float sample = float(value);
                quint32 bits;
                std::memcpy(&bits, &sample, 4);
                appendLE32(body, bits);
                break;
            }
            }
        }
    }
    return wavFile(body, sampleRate, channels, encoding);
}

double rms(std::span<const qint16> samples)
{
    if (samples.empty())
        return 0;
    double sum = 0;
    for (const qint16 sample : samples)
        sum += double(sample) * sample;
    return std::sqrt(sum / double(samples.size())) / 32768.0;
}

double toneFrequency(std::span<const qint16> samples, int sampleRate)
{
    // A crossing counts only after the signal has been clearly negative, so the codec's
    // faint noise in a quiet lead-in or tail adds no crossings.
    constexpr int threshold = 3000;
    qint64 first = -1;
    qint64 last = -1;
    qint64 periods = 0;
    bool wasNegative = false;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (samples[i] < -threshold) {
            wasNegative = true;
        } else if (wasNegative && samples[i] > threshold) {
            wasNegative = false;
            if (first < 0)
                first = qint64(i);
            else
                ++periods;
            last = qint64(i);
        }
    }
    if (periods == 0)
        return 0;
    return double(periods) * sampleRate / double(last - first);
}

double speechPitch(std::span<const qint16> samples, int sampleRate, double minimumRms)
{
    const size_t frame = size_t(sampleRate) / 25;
    const int shortestLag = sampleRate / 400;
    const int longestLag = sampleRate / 70;
    std::vector<double> pitches;
    for (size_t start = 0; start + frame + size_t(longestLag) <= samples.size(); start += frame) {
        const std::span<const qint16> window = samples.subspan(start, frame);
        if (rms(window) < minimumRms)
            continue;
        double best = 0;
        int bestLag = 0;
        for (int lag = shortestLag; lag <= longestLag; ++lag) {
            double sum = 0;
            for (size_t i = 0; i < frame; ++i)
                sum += double(samples[start + i]) * samples[start + i + size_t(lag)];
            if (sum > best) {
                best = sum;
                bestLag = lag;
            }
        }
        if (bestLag > 0)
            pitches.push_back(double(sampleRate) / bestLag);
    }
    if (pitches.empty())
        return 0;
    std::nth_element(pitches.begin(), pitches.begin() + pitches.size() / 2, pitches.end());
    return pitches[pitches.size() / 2];
}

std::optional<std::vector<qint16>> japaneseSpeech(
    const QString& text, double seconds, double noiseLevel, QString* error)
{
    QTemporaryDir folder;
    const QString spoken = folder.filePath(QStringLiteral("spoken.wav"));
    const QString speech = folder.filePath(QStringLiteral("speech.wav"));
    if (!run(QStringLiteral("espeak-ng"),
            {QStringLiteral("-v"), QStringLiteral("ja"), QStringLiteral("-w"), spoken, text},
            error))
        return std::nullopt;
    // sox's repeat count comes from the spoken length; -R keeps its noise the same each run.
    QStringList effects;
    if (seconds > 0) {
        const auto length = run(QStringLiteral("soxi"), {QStringLiteral("-D"), spoken}, error);
        if (!length)
            return std::nullopt;
        const double once = QString::fromUtf8(*length).trimmed().toDouble();
        if (once <= 0)
            return std::nullopt;
        effects << QStringLiteral("repeat") << QString::number(int(std::ceil(seconds / once)))
                << QStringLiteral("trim") << QStringLiteral("0") << QString::number(seconds);
    }
    if (!run(QStringLiteral("sox"),
            QStringList{QStringLiteral("-R"), spoken, QStringLiteral("-r"), QStringLiteral("16000"),
                QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"),
                QStringLiteral("16"), speech}
                + effects,
            error))
        return std::nullopt;
    QString mixed = speech;
    if (noiseLevel > 0) {
        const QString noise = folder.filePath(QStringLiteral("noise.wav"));
        mixed = folder.filePath(QStringLiteral("mixed.wav"));
        const auto length = run(QStringLiteral("soxi"), {QStringLiteral("-D"), speech}, error);
        if (!length)
            return std::nullopt;
        if (!run(QStringLiteral("sox"),
                {QStringLiteral("-R"), QStringLiteral("-n"), QStringLiteral("-r"),
                    QStringLiteral("16000"), QStringLiteral("-c"), QStringLiteral("1"),
                    QStringLiteral("-b"), QStringLiteral("16"), noise, QStringLiteral("synth"),
                    QString::fromUtf8(*length).trimmed(), QStringLiteral("pinknoise"),
                    QStringLiteral("vol"), QString::number(noiseLevel)},
                error)
            || !run(QStringLiteral("sox"),
                {QStringLiteral("-R"), QStringLiteral("-m"), QStringLiteral("-v"),
                    QStringLiteral("1"), speech, QStringLiteral("-v"), QStringLiteral("1"), noise,
                    QStringLiteral("-b"), QStringLiteral("16"), mixed},
                error))
            return std::nullopt;
    }
    return decodeWithFFmpeg(mixed);
}

std::optional<QJsonObject> probeMedia(const QString& path, QString* error)
{
    const auto output = run(QStringLiteral("ffprobe"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("stream=codec_name,profile,sample_rate,channels,bit_rate"),
            QStringLiteral("-show_entries"), QStringLiteral("format=duration"),
            QStringLiteral("-of"), QStringLiteral("json"), path},
        error);
    if (!output)
        return std::nullopt;
    return QJsonDocument::fromJson(*output).object();
}

std::optional<std::vector<qint16>> decodeWithFFmpeg(const QString& path)
{
    const auto output = run(QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
            QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-ac"),
            QStringLiteral("1"), QStringLiteral("-ar"), QStringLiteral("16000"),
            QStringLiteral("-")},
        nullptr);
    if (!output)
        return std::nullopt;
    std::vector<qint16> samples(size_t(output->size() / 2));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qFromLittleEndian<qint16>(output->constData() + 2 * i);
    return samples;
}

} // namespace vocapel::test
