// Silence analysis of a 540 s recording (the longest live recording): reading the samples
// back from the WAV and measuring them, against one plain pass that sums the squares of
// the same samples. Prints the ratio of the best times; the target is at most 3.
#include "Audio/AudioLevelAnalyzer.h"
#include "Audio/WavEncoder.h"

#include "BenchTiming.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

using namespace vocapel;

namespace {

constexpr int sampleRate = 16000;
constexpr int seconds = 540;
constexpr double targetRatio = 3.0;
constexpr int rounds = 15;

// Speech-like test signal: bursts of a few tones over low noise, with pauses.
std::vector<qint16> makeRecording()
{
    std::vector<qint16> samples(size_t(sampleRate) * seconds);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 60);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / sampleRate;
        const bool speaking = std::fmod(t, 3.0) < 2.2;
        double v = noise(random);
        if (speaking)
            v += 6000 * std::sin(2 * M_PI * 180 * t) + 2500 * std::sin(2 * M_PI * 740 * t);
        samples[i] = qint16(std::clamp(v, -32768.0, 32767.0));
    }
    return samples;
}

template <typename F> double bestSeconds(F&& work)
{
    return bench::bestSeconds(rounds, std::forward<F>(work));
}

} // namespace

int main()
{
    const std::vector<qint16> samples = makeRecording();
    const QByteArray wav = WavEncoder::encode(samples, sampleRate, 1);

    const double analysis = bestSeconds([&] {
        const auto read = AudioLevelAnalyzer::samples(wav);
        AudioLevelMeasurement m = AudioLevelAnalyzer::measure(*read);
        benchmark::DoNotOptimize(m);
    });
    const double reference = bestSeconds([&] {
        double sum = 0;
        for (const qint16 sample : samples) {
            const double v = sample / 32768.0;
            sum += v * v;
        }
        benchmark::DoNotOptimize(sum);
    });

    const double ratio = analysis / reference;
    std::printf("silence analysis of %d s: %.2f ms (read + measure), plain sum of squares: "
                "%.2f ms\n",
        seconds, analysis * 1000, reference * 1000);
    std::printf("ratio %.2f (target <= %.1f): %s\n", ratio, targetRatio,
        ratio <= targetRatio ? "ok" : "TOO SLOW");
    return ratio <= targetRatio ? 0 : 1;
}
