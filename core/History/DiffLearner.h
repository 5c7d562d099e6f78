#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace vocapel {

// A misheard stretch of a transcript and what the user meant there.
struct LearnedPair {
    QString original;
    QString corrected;

    friend bool operator==(const LearnedPair&, const LearnedPair&) = default;
};

// Compares a transcript with the user's correction of it, character by character
// (grapheme clusters, canonically equivalent ones equal).
namespace DiffLearner {

// 2 × common-subsequence length ÷ (length of a + length of b); 1.0 for two empty texts.
double similarity(QStringView a, QStringView b);
// Whether the correction rewrote the text: a similarity below 0.9.
bool isBigChange(QStringView original, QStringView corrected);
// The correction pairs, in the order their changes occur in the texts.
QList<LearnedPair> extractPairs(QStringView original, QStringView corrected);

} // namespace DiffLearner

} // namespace vocapel
