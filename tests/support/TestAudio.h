#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <span>
#include <vector>

namespace vocapel::test {

enum class SampleEncoding { unsigned8, signed16, float32 };

// A WAV file (44-byte canonical header) holding `body` as interleaved samples.
QByteArray wavFile(const QByteArray& body, int sampleRate, int channels, SampleEncoding encoding);

// A WAV file of a sine tone, the same on every channel.
QByteArray toneWav(int sampleRate, int channels, double seconds,
    SampleEncoding encoding = SampleEncoding::signed16, double frequency = 440.0,
    double amplitude = 0.5);

// Root mean square, relative to full scale.
double rms(std::span<const qint16> samples);
// The frequency of a clean tone, counted from its rising zero crossings.
double toneFrequency(std::span<const qint16> samples, int sampleRate);

// The pitch of voiced speech: the median over 40 ms frames louder than `minimumRms`
// (relative to full scale) of each frame's autocorrelation peak between 70 and 400 Hz;
// 0 when no frame is loud enough.
double speechPitch(std::span<const qint16> samples, int sampleRate, double minimumRms = 0.03);

// espeak-ng's Japanese voice saying `text` as a 16 kHz mono 16-bit recording, repeated to at
// least `seconds` when that is given, with sox's pink noise at `noiseLevel` (amplitude
// relative to full scale, 0 for none) mixed under it; the same samples on every call.
// None when a tool is missing or fails, with the reason in `error`.
std::optional<std::vector<qint16>> japaneseSpeech(
    const QString& text, double seconds = 0, double noiseLevel = 0, QString* error = nullptr);

// ffprobe's JSON for the file's streams (codec_name, profile, sample_rate, channels, bit_rate) and
// format (duration); none when ffprobe fails, with its error output in `error`.
std::optional<QJsonObject> probeMedia(const QString& path, QString* error = nullptr);

// The file decoded by the ffmpeg program to 16 kHz mono 16-bit samples; none on failure.
std::optional<std::vector<qint16>> decodeWithFFmpeg(const QString& path);

} // namespace vocapel::test
