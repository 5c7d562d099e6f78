#include "AudioLevelAnalyzer.h"

#include "Audio/WavChunkReader.h"

#include <QtEndian>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace vocapel::AudioLevelAnalyzer {

namespace {

constexpr double silentDB = -100;

double frameLoudness(double squareSum)
{
    const double root = std::sqrt(squareSum / double(frameLength));
    return root == 0 ? silentDB : 20 * std::log10(root);
}

} // namespace

AudioLevelMeasurement measure(std::span<const qint16> samples)
{
    AudioLevelMeasurement result;
    if (samples.empty()) {
        result.floorDB = silentDB;
        result.maxDB = silentDB;
        return result;
    }

    std::vector<double> frames;
    frames.reserve(samples.size() / size_t(frameLength));
    double total = 0;
    int peak = 0;
    size_t index = 0;
    const size_t fullEnd = samples.size() / size_t(frameLength) * size_t(frameLength);
    // The peak is kept as an integer magnitude: |-32768| fits an int, and comparing
    // integers keeps the loop as cheap as the plain sum of squares.
    for (; index < fullEnd; index += size_t(frameLength)) {
        double frameSum = 0;
        for (size_t i = index; i < index + size_t(frameLength); ++i) {
            const int sample = samples[i];
            peak = std::max(peak, std::abs(sample));
            const double v = sample / 32768.0;
            frameSum += v * v;
        }
        total += frameSum;
        frames.push_back(frameLoudness(frameSum));
    }
    for (; index < samples.size(); ++index) {
        const int sample = samples[index];
        peak = std::max(peak, std::abs(sample));
        const double v = sample / 32768.0;
        total += v * v;
    }

    result.peak = peak / 32768.0;
    result.rms = std::sqrt(total / double(samples.size()));
    if (frames.empty()) {
        result.floorDB = silentDB;
        result.maxDB = silentDB;
        return result;
    }
    std::sort(frames.begin(), frames.end());
    const size_t count = frames.size();
    result.floorDB = count >= 5 ? frames[size_t(std::floor(double(count) * 0.2))] : frames.front();
    result.maxDB = frames.back();
    const double threshold = result.floorDB + 10;
    result.activeFrames = int(
        std::count_if(frames.begin(), frames.end(), [&](double db) { return db >= threshold; }));
    return result;
}

bool isSilent(std::span<const qint16> samples)
{
    if (samples.empty())
        return true;
    const AudioLevelMeasurement m = measure(samples);
    return (m.activeFrames <= 1 && m.rms < 0.03) || (m.peak < 0.02 && m.rms < 0.004);
}

std::optional<std::vector<qint16>> samples(const QByteArray& wav)
{
    const std::optional<WavChunkReader::Layout> layout = WavChunkReader::read(wav);
    if (!layout || layout->format.formatTag != 1 || layout->format.bitsPerSample != 16
        || layout->dataSize % 2 != 0)
        return std::nullopt;

    const char* body = wav.constData() + layout->dataOffset;
    std::vector<qint16> result(size_t(layout->dataSize / 2));
    if constexpr (std::endian::native == std::endian::little) {
        if (layout->dataSize > 0)
            std::memcpy(result.data(), body, size_t(layout->dataSize));
    } else {
        for (size_t i = 0; i < result.size(); ++i)
            result[i] = qFromLittleEndian<qint16>(body + 2 * qint64(i));
    }
    return result;
}

} // namespace vocapel::AudioLevelAnalyzer
