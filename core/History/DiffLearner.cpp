#include "DiffLearner.h"

#include "CharacterDiff.h"
#include "Foundation/TextSupport.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace vocapel::DiffLearner {

namespace {

using CharacterDiff::Code;

constexpr double bigChangeThreshold = 0.9;
constexpr qsizetype contextLimit = 10;
constexpr qsizetype shortestPair = 2;
constexpr qsizetype longestPair = 15;

// Characters that end the context around a change: punctuation, brackets and spacing.
constexpr std::array<Code, 29> stoppingCharacters{0x3001, 0x3002, 0xFF01, 0xFF1F, 0x0021, 0x003F,
    0xFF0C, 0xFF0E, 0x002C, 0x002E, 0x3000, 0x0020, 0x000A, 0x0009, 0x300C, 0x300D, 0x300E, 0x300F,
    0x0028, 0x0029, 0xFF08, 0xFF09, 0x3010, 0x3011, 0x30FB, 0x003A, 0xFF1A, 0x003B, 0xFF1B};

// A text split into characters (grapheme clusters). Each character has a code, equal for
// canonically equivalent characters: the code point when its NFC form is one code point,
// else a number above the code space given by the coder that split it.
struct Characters {
    QStringView text;
    QList<qsizetype> ends;
    std::vector<Code> codes;

    qsizetype size() const { return qsizetype(codes.size()); }
    QStringView slice(qsizetype from, qsizetype to) const
    {
        const qsizetype start = from == 0 ? 0 : ends[from - 1];
        const qsizetype end = to == 0 ? 0 : ends[to - 1];
        return text.sliced(start, end - start);
    }
    QStringView at(qsizetype index) const { return slice(index, index + 1); }
};

// Gives the characters of the texts of one comparison their codes, so the tables compare
// integers and each character is normalised once.
class CharacterCoder {
public:
    Characters split(QStringView text)
    {
        Characters characters{text, TextSupport::graphemeEnds(text), {}};
        characters.codes.reserve(std::size_t(characters.ends.size()));
        qsizetype start = 0;
        for (const qsizetype end : std::as_const(characters.ends)) {
            characters.codes.push_back(code(text.sliced(start, end - start)));
            start = end;
        }
        return characters;
    }

private:
    Code code(QStringView character)
    {
        // Below U+0300 every character is its own NFC form.
        if (character.size() == 1 && character[0].unicode() < 0x300)
            return character[0].unicode();
        const QString normal = TextSupport::nfc(character);
        const QList<uint> points = normal.toUcs4();
        if (points.size() == 1)
            return points.front();
        auto known = m_composite.constFind(normal);
        if (known == m_composite.cend())
            known = m_composite.insert(normal, Code(0x110000 + m_composite.size()));
        return *known;
    }

    QHash<QString, Code> m_composite;
};

bool isHiragana(QStringView character)
{
    // The whole hiragana block, voiced sound and iteration marks included.
    return std::any_of(character.begin(), character.end(),
        [](QChar c) { return c.unicode() >= 0x3041 && c.unicode() <= 0x309F; });
}

bool stopsContext(const Characters& characters, qsizetype index)
{
    const Code code = characters.codes[std::size_t(index)];
    return std::find(stoppingCharacters.begin(), stoppingCharacters.end(), code)
        != stoppingCharacters.end()
        || isHiragana(characters.at(index));
}

bool isPairLength(QStringView text)
{
    const qsizetype length = TextSupport::graphemeCount(text);
    return length >= shortestPair && length <= longestPair;
}

bool keepsPair(QStringView original, QStringView corrected)
{
    return isPairLength(original) && isPairLength(corrected)
        && !TextSupport::canonicallyEqual(original, corrected) && !original.contains(u'\n')
        && !corrected.contains(u'\n');
}

} // namespace

double similarity(QStringView a, QStringView b)
{
    CharacterCoder coder;
    const Characters first = coder.split(a);
    const Characters second = coder.split(b);
    const qsizetype total = first.size() + second.size();
    if (total == 0)
        return 1.0;
    return 2.0 * double(CharacterDiff::lcsLength(first.codes, second.codes)) / double(total);
}

bool isBigChange(QStringView original, QStringView corrected)
{
    return similarity(original, corrected) < bigChangeThreshold;
}

QList<LearnedPair> extractPairs(QStringView original, QStringView corrected)
{
    CharacterCoder coder;
    const Characters a = coder.split(original);
    const Characters b = coder.split(corrected);
    const std::vector<DiffOperation> operations = CharacterDiff::diffOperations(a.codes, b.codes);

    QList<LearnedPair> pairs;
    qsizetype p = 0;
    qsizetype q = 0;
    std::size_t k = 0;
    while (k < operations.size()) {
        if (operations[k] == DiffOperation::equal) {
            ++p;
            ++q;
            ++k;
            continue;
        }
        // A run of removals and insertions: a[startA, endA) became b[startB, endB).
        const qsizetype startA = p;
        const qsizetype startB = q;
        qsizetype endA = p;
        qsizetype endB = q;
        for (; k < operations.size() && operations[k] != DiffOperation::equal; ++k)
            ++(operations[k] == DiffOperation::remove ? endA : endB);

        // The context is measured on the original and applied to both sides.
        qsizetype left = 0;
        while (left < contextLimit && left < startA && !stopsContext(a, startA - left - 1))
            ++left;
        qsizetype right = 0;
        while (right < contextLimit && endA + right < a.size() && !stopsContext(a, endA + right))
            ++right;

        const QStringView wrong = TextSupport::trimmedView(a.slice(startA - left, endA + right));
        const QStringView meant = TextSupport::trimmedView(
            b.slice(std::max<qsizetype>(startB - left, 0), std::min(endB + right, b.size())));
        if (keepsPair(wrong, meant))
            pairs.append({wrong.toString(), meant.toString()});
        p = endA;
        q = endB;
    }
    return pairs;
}

} // namespace vocapel::DiffLearner
