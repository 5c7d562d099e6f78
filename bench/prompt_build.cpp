// Prompt building and forced dictionary replacement, as done once per dictation: the
// formal prompt with a large dictionary and the full examples allowance, then the
// replacements over a long result. The reference is the same replacements written as one
// plain QString::replace loop, timed in the same run.
#include "Dictation/PromptBuilder.h"
#include "History/DictionaryEntry.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

using namespace vocapel;

namespace {

constexpr int entryCount = 1000;
constexpr int wrongsPerEntry = 3;
constexpr int exampleCharacters = 8000;
constexpr int resultCharacters = 2000;
constexpr int iterationsPerRound = 50;
constexpr int rounds = 9;

// Deterministic pseudo-random text over hiragana, katakana and common kanji.
class TextSource {
public:
    QChar next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        const unsigned pick = unsigned(m_state >> 33);
        switch (pick % 3) {
        case 0:
            return QChar(char16_t(0x3041 + pick / 3 % 83));
        case 1:
            return QChar(char16_t(0x30A1 + pick / 3 % 86));
        default:
            return QChar(char16_t(0x4E00 + pick / 3 % 2000));
        }
    }
    QString text(int length)
    {
        QString s;
        s.reserve(length);
        for (int i = 0; i < length; ++i)
            s.append(next());
        return s;
    }
    unsigned below(unsigned n)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return unsigned(m_state >> 33) % n;
    }

private:
    std::uint64_t m_state = 0x5eed;
};

struct Fixture {
    QList<DictionaryEntry> dictionary;
    QString examples;
    QString result;
};

Fixture makeFixture()
{
    TextSource source;
    Fixture f;
    QStringList allWrongs;
    for (int i = 0; i < entryCount; ++i) {
        DictionaryEntry entry;
        entry.surface = source.text(2 + int(source.below(4)));
        entry.reading = source.text(3 + int(source.below(5)));
        for (int w = 0; w < wrongsPerEntry; ++w) {
            entry.wrongs.append(source.text(2 + int(source.below(3))));
            allWrongs.append(entry.wrongs.last());
        }
        f.dictionary.append(entry);
    }
    // Pairs like the examples file holds, cut to the allowance.
    while (f.examples.size() < exampleCharacters) {
        f.examples += QStringLiteral("【話したまま】\n") + source.text(150)
            + QStringLiteral("\n【整形後】\n") + source.text(140) + QStringLiteral("\n----\n");
    }
    f.examples.truncate(exampleCharacters);
    // A result with about one mis-hearing every 40 characters.
    while (f.result.size() < resultCharacters) {
        f.result += source.text(30 + int(source.below(20)));
        f.result += allWrongs[int(source.below(unsigned(allWrongs.size())))];
    }
    f.result.truncate(resultCharacters);
    return f;
}

QString plainReplacements(const QString& text, const QList<DictionaryEntry>& dictionary)
{
    QString out = text;
    for (const DictionaryEntry& entry : dictionary) {
        for (const QString& wrong : entry.wrongs)
            out.replace(wrong, entry.surface);
    }
    return out;
}

template <typename Work> double medianMicroseconds(Work&& work)
{
    std::vector<double> samples;
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < iterationsPerRound; ++i)
            work();
        const std::chrono::duration<double, std::micro> elapsed
            = std::chrono::steady_clock::now() - start;
        samples.push_back(elapsed.count() / iterationsPerRound);
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

} // namespace

int main()
{
    const Fixture f = makeFixture();
    qsizetype sink = 0;

    // Both forms must agree before their times mean anything.
    if (PromptBuilder::applyDictionaryHard(f.result, f.dictionary)
        != plainReplacements(f.result, f.dictionary)) {
        std::fprintf(stderr, "prompt_build: replacement results differ\n");
        return 1;
    }

    const double prompt = medianMicroseconds([&] {
        sink += PromptBuilder::buildDictatePrompt(DictateStyle::formal, f.dictionary, f.examples)
                    .size();
    });
    const double replacements = medianMicroseconds(
        [&] { sink += PromptBuilder::applyDictionaryHard(f.result, f.dictionary).size(); });
    const double dictation = medianMicroseconds([&] {
        sink += PromptBuilder::buildDictatePrompt(DictateStyle::formal, f.dictionary, f.examples)
                    .size();
        sink += PromptBuilder::applyDictionaryHard(f.result, f.dictionary).size();
    });
    const double reference
        = medianMicroseconds([&] { sink += plainReplacements(f.result, f.dictionary).size(); });

    const double ratio = dictation / reference;
    std::printf("prompt_build: %d entries x %d mis-hearings, %d characters of examples, "
                "%d-character result\n",
        entryCount, wrongsPerEntry, exampleCharacters, resultCharacters);
    std::printf("  formal prompt          %9.1f us\n", prompt);
    std::printf("  dictionary replacement %9.1f us (%.2f x the plain loop)\n", replacements,
        replacements / reference);
    std::printf("  per dictation          %9.1f us\n", dictation);
    std::printf("  plain replace loop     %9.1f us\n", reference);
    std::printf("  ratio per dictation / plain loop: %.2f (target <= 1.5) %s\n", ratio,
        ratio <= 1.5 ? "OK" : "SLOW");
    std::printf("  (checksum %lld)\n", static_cast<long long>(sink));
    return ratio <= 1.5 ? 0 : 2;
}
