#pragma once

#include "Phone/Compose/ComposeCandidate.h"

#include <QList>
#include <QString>

namespace vocapel {

namespace CandidateAugment {

// Hiragana ぁ to ゖ shifted to their katakana; everything else unchanged.
QString katakana(QStringView text);
// The list with the katakana form of the reading in third place (after the raw text and
// the first conversion), unless it already ranks higher or the reading has no kana.
QList<ComposeCandidate> withKatakana(
    const QList<ComposeCandidate>& candidates, const QString& reading);

} // namespace CandidateAugment

namespace CandidateGridLayout {

// Whether cells of these widths, laid left to right with `gap` between neighbours in lines
// of width `available`, need more than `rows` lines.
bool overflows(const QList<double>& widths, double gap, double available, int rows);

} // namespace CandidateGridLayout

} // namespace vocapel
