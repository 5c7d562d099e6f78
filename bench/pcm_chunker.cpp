// Live chunking of a 540 s recording pushed in 100 ms pieces, as the recorder's tap does,
// against one memcpy of the same bytes. Prints the ratio of the best times; the target is
// at most 5.
#include "Audio/PCMChunker.h"

#include "BenchTiming.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

using namespace vocapel;

namespace {

constexpr int sampleRate = 16000;
constexpr int seconds = 540;
constexpr size_t piece = sampleRate / 10;
constexpr double targetRatio = 5.0;
constexpr int rounds = 15;

template <typename F> double bestSeconds(F&& work)
{
    return bench::bestSeconds(rounds, std::forward<F>(work));
}

} // namespace

int main()
{
    std::vector<qint16> samples(size_t(sampleRate) * seconds);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qint16((i * 2654435761u) >> 16);
    const size_t bytes = samples.size() * sizeof(qint16);
    std::vector<char> copy(bytes, 1);

    const double chunking = bestSeconds([&] {
        PCMChunker chunker;
        qsizetype total = 0;
        const std::span<const qint16> all(samples);
        for (size_t at = 0; at < all.size(); at += piece) {
            const QList<QByteArray> chunks = chunker.push(all.subspan(at, piece));
            for (const QByteArray& chunk : chunks)
                total += chunk.size();
        }
        benchmark::DoNotOptimize(total);
    });
    const double reference = bestSeconds([&] {
        std::memcpy(copy.data(), samples.data(), bytes);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    });

    const double ratio = chunking / reference;
    std::printf("chunking %d s in 100 ms pieces: %.2f ms, memcpy of the same bytes: %.2f ms\n",
        seconds, chunking * 1000, reference * 1000);
    std::printf("ratio %.2f (target <= %.1f): %s\n", ratio, targetRatio,
        ratio <= targetRatio ? "ok" : "TOO SLOW");
    return ratio <= targetRatio ? 0 : 1;
}
