#include "History/CharacterDiff.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <random>
#include <string>

using namespace vocapel;
using CharacterDiff::Code;

namespace {

std::vector<Code> codes(const char16_t* text)
{
    const QList<uint> points = QString::fromUtf16(text).toUcs4();
    return {points.begin(), points.end()};
}

// "=", "-" and "+" for equal, remove and insert: failures read as the walk itself.
std::string spelled(const std::vector<DiffOperation>& operations)
{
    std::string text;
    for (const DiffOperation operation : operations)
        text += operation == DiffOperation::equal ? '='
            : operation == DiffOperation::remove  ? '-'
                                                  : '+';
    return text;
}

// The walk over the whole table of suffix lengths, written as plainly as possible.
std::vector<DiffOperation> referenceOperations(
    const std::vector<Code>& a, const std::vector<Code>& b)
{
    const std::size_t m = a.size();
    const std::size_t n = b.size();
    std::vector<std::vector<int>> table(m + 1, std::vector<int>(n + 1, 0));
    for (std::size_t i = m; i-- > 0;) {
        for (std::size_t j = n; j-- > 0;)
            table[i][j] = a[i] == b[j] ? table[i + 1][j + 1] + 1
                                       : std::max(table[i + 1][j], table[i][j + 1]);
    }
    std::vector<DiffOperation> operations;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < m || j < n) {
        if (i < m && j < n && a[i] == b[j]) {
            operations.push_back(DiffOperation::equal);
            ++i;
            ++j;
        } else if (i < m && j >= n) {
            operations.push_back(DiffOperation::remove);
            ++i;
        } else if (i >= m) {
            operations.push_back(DiffOperation::insert);
            ++j;
        } else if (table[i + 1][j] < table[i][j + 1]) {
            operations.push_back(DiffOperation::insert);
            ++j;
        } else {
            operations.push_back(DiffOperation::remove);
            ++i;
        }
    }
    return operations;
}

} // namespace

TEST(CharacterDiff, WalksChangesWithRemovalsFirstOnATie)
{
    struct Case {
        const char16_t* a;
        const char16_t* b;
        const char* operations;
        qsizetype lcs;
    };
    const Case cases[] = {
        {u"", u"", "", 0},
        {u"abc", u"", "---", 0},
        {u"", u"abc", "+++", 0},
        {u"abc", u"abc", "===", 3},
        {u"東京特許局", u"東京特許許可局", "====++=", 5},
        {u"きょうはかいぎです", u"きょうは会議です", "====---++==", 6},
        {u"ab", u"ba", "-=+", 1},
        // Equal elements are matched at once, even where a later match would be as long.
        {u"x", u"xx", "=+", 1},
        {u"aXb", u"aYb", "=-+=", 2},
        {u"abcabba", u"cbabac", "--=-=+==+", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            QString::fromUtf16(c.a).toStdString() + " -> " + QString::fromUtf16(c.b).toStdString());
        const std::vector<Code> a = codes(c.a);
        const std::vector<Code> b = codes(c.b);
        EXPECT_EQ(spelled(CharacterDiff::diffOperations(a, b)), c.operations);
        EXPECT_EQ(CharacterDiff::lcsLength(a, b), c.lcs);
        EXPECT_EQ(CharacterDiff::lcsLength(b, a), c.lcs);
    }
}

TEST(CharacterDiff, MatchesTheWalkOverTheWholeTable)
{
    // Small alphabets give many ties; the longer sequences cross several 64-bit words of a
    // row of decision bits.
    struct Shape {
        int count;
        int maxLength;
        Code alphabet;
    };
    const Shape shapes[] = {{3000, 12, 2}, {2000, 20, 4}, {60, 150, 3}, {30, 200, 30}};
    std::mt19937 random(20261214);
    for (const Shape& shape : shapes) {
        std::uniform_int_distribution<int> length(0, shape.maxLength);
        std::uniform_int_distribution<Code> element(0, shape.alphabet - 1);
        for (int round = 0; round < shape.count; ++round) {
            std::vector<Code> a(std::size_t(length(random)));
            std::vector<Code> b(std::size_t(length(random)));
            for (Code& x : a)
                x = element(random);
            for (Code& x : b)
                x = element(random);
            const std::vector<DiffOperation> expected = referenceOperations(a, b);
            const std::vector<DiffOperation> operations = CharacterDiff::diffOperations(a, b);
            ASSERT_EQ(spelled(operations), spelled(expected))
                << "lengths " << a.size() << " and " << b.size() << ", round " << round;
            const auto matched = std::count(expected.begin(), expected.end(), DiffOperation::equal);
            ASSERT_EQ(CharacterDiff::lcsLength(a, b), matched);
        }
    }
}
