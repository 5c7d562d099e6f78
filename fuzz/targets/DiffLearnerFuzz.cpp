// The correction comparison on any two texts: the walk rebuilds both sides from a longest
// common subsequence, the similarity stays a symmetric ratio, and every learned pair is one
// the dictionary can take (2 to 15 characters, no line feed, the two sides different).
#include "Foundation/TextSupport.h"
#include "History/CharacterDiff.h"
#include "History/DiffLearner.h"
#include "support/FuzzSupport.h"

#include <QStringList>

using namespace vocapel;
using namespace vocapel::fuzz;

namespace {

void checkWalk(const QByteArray& left, const QByteArray& right)
{
    // Bytes stand in for character codes; a small alphabet makes long common runs.
    std::vector<CharacterDiff::Code> a, b;
    for (char c : left)
        a.push_back(static_cast<quint8>(c) % 8);
    for (char c : right)
        b.push_back(static_cast<quint8>(c) % 8);
    const std::vector<DiffOperation> steps = CharacterDiff::diffOperations(a, b);
    std::vector<CharacterDiff::Code> fromA, fromB;
    size_t i = 0, j = 0;
    qsizetype equal = 0;
    for (DiffOperation step : steps) {
        switch (step) {
        case DiffOperation::equal:
            FUZZ_EXPECT(i < a.size() && j < b.size() && a[i] == b[j]);
            ++i, ++j, ++equal;
            break;
        case DiffOperation::remove:
            FUZZ_EXPECT(i < a.size());
            ++i;
            break;
        case DiffOperation::insert:
            FUZZ_EXPECT(j < b.size());
            ++j;
            break;
        }
    }
    FUZZ_EXPECT(i == a.size() && j == b.size());
    FUZZ_EXPECT(equal == CharacterDiff::lcsLength(a, b));
}

void checkLearning(const QString& original, const QString& corrected)
{
    const double ratio = DiffLearner::similarity(original, corrected);
    FUZZ_EXPECT(ratio >= 0.0 && ratio <= 1.0);
    FUZZ_EXPECT(ratio == DiffLearner::similarity(corrected, original));
    FUZZ_EXPECT(DiffLearner::similarity(original, original) == 1.0);
    FUZZ_EXPECT(DiffLearner::isBigChange(original, corrected) == (ratio < 0.9));
    for (const LearnedPair& pair : DiffLearner::extractPairs(original, corrected)) {
        for (const QString& side : {pair.original, pair.corrected}) {
            const qsizetype length = TextSupport::graphemeCount(side);
            FUZZ_EXPECT(length >= 2 && length <= 15);
            FUZZ_EXPECT(!side.contains(QLatin1Char('\n')));
        }
        FUZZ_EXPECT(!TextSupport::canonicallyEqual(pair.original, pair.corrected));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput input(data, size);
    const QByteArray left = input.takePart().left(400);
    const QByteArray right = input.rest().left(400);
    withoutExceptions([&] {
        checkWalk(left, right);
        checkLearning(QString::fromUtf8(left), QString::fromUtf8(right));
    });
    return 0;
}
