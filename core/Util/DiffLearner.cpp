#include "DiffLearner.h"

namespace vocapel::DiffLearner {

double similarity(QStringView a, QStringView b)
{
    return a == b ? 1.0 : 0.0;
}

bool isBigChange(QStringView original, QStringView corrected)
{
    return similarity(original, corrected) < 0.9;
}

QList<LearnedPair> extractPairs(QStringView, QStringView)
{
    return {};
}

} // namespace vocapel::DiffLearner
