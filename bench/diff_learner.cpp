// Learning from a corrected history entry: two 15,000-character texts that differ in 1 % of
// their characters. extractPairs must stay within 64 MB above what the process held before
// the call (a whole table of suffix lengths would need about 900 MB) and take at most three
// times as long as similarity on the same texts, measured in the same run.
#include "History/DiffLearner.h"
#include "Reports/MemoryFootprintProbe.h"

#include "BenchTiming.h"
#include <QFile>
#include <QString>

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>

using namespace vocapel;

namespace {

constexpr int textLength = 15000;
constexpr int changeEvery = 100; // 1 % of the characters
constexpr int rounds = 3;
constexpr double peakLimitMegabytes = 64;
constexpr double timeRatioLimit = 3;

// Deterministic Japanese-like text: hiragana, katakana and kanji with a comma or a full stop
// now and then.
class TextSource {
public:
    unsigned below(unsigned n)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return unsigned(m_state >> 33) % n;
    }
    QChar next()
    {
        const unsigned pick = below(100);
        if (pick < 3)
            return pick == 0 ? QChar(0x3002) : QChar(0x3001);
        if (pick < 50)
            return QChar(char16_t(0x3041 + below(83)));
        if (pick < 65)
            return QChar(char16_t(0x30A1 + below(86)));
        return QChar(char16_t(0x4E00 + below(2000)));
    }

private:
    std::uint64_t m_state = 0x5eed;
};

// One character in every `changeEvery` replaced, removed or preceded by an insertion, in turn.
QString corrected(const QString& original, TextSource& source)
{
    QString text;
    text.reserve(original.size() + original.size() / changeEvery);
    for (qsizetype i = 0; i < original.size(); ++i) {
        if (i % changeEvery != changeEvery / 2) {
            text.append(original[i]);
            continue;
        }
        switch (i / changeEvery % 3) {
        case 0:
            text.append(source.next());
            break;
        case 1:
            break;
        default:
            text.append(source.next());
            text.append(original[i]);
        }
    }
    return text;
}

// Peak resident memory above the resident memory at the start, in MB, while `work` runs.
template <typename F> double peakMegabytes(F&& work)
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // "5" resets the peak resident size to the current one.
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        return -1;
    clearRefs.close();
    const auto before = MemoryFootprint::current();
    work();
    const auto after = MemoryFootprint::current();
    if (!before || !after)
        return -1;
    return double(after->peakFootprint - before->footprint) / (1024.0 * 1024.0);
}

} // namespace

int main()
{
    TextSource source;
    QString original;
    original.reserve(textLength);
    for (int i = 0; i < textLength; ++i)
        original.append(source.next());
    const QString correction = corrected(original, source);

    QList<LearnedPair> pairs;
    const double peak
        = peakMegabytes([&] { pairs = DiffLearner::extractPairs(original, correction); });
    const double similarity = DiffLearner::similarity(original, correction);

    const double similarityTime = bench::bestSeconds(
        rounds, [&] { benchmark::DoNotOptimize(DiffLearner::similarity(original, correction)); });
    const double pairsTime = bench::bestSeconds(
        rounds, [&] { benchmark::DoNotOptimize(DiffLearner::extractPairs(original, correction)); });

    const double fullTable
        = double(original.size() + 1) * double(correction.size() + 1) * 4 / (1024.0 * 1024.0);
    std::printf("texts of %lld and %lld characters, similarity %.4f, %lld pairs\n",
        static_cast<long long>(original.size()), static_cast<long long>(correction.size()),
        similarity, static_cast<long long>(pairs.size()));
    const bool memoryOk = peak >= 0 && peak < peakLimitMegabytes;
    std::printf("extractPairs peak memory %8.1f MB (target < %.0f MB; a whole table: %.0f MB) %s\n",
        peak, peakLimitMegabytes, fullTable, memoryOk ? "ok" : "TOO MUCH");
    const double ratio = pairsTime / similarityTime;
    const bool timeOk = ratio <= timeRatioLimit;
    std::printf("extractPairs %8.1f ms vs similarity %8.1f ms  ratio %5.2f (target <= %.1f) %s\n",
        pairsTime * 1000, similarityTime * 1000, ratio, timeRatioLimit, timeOk ? "ok" : "TOO SLOW");
    return memoryOk && timeOk ? 0 : 1;
}
