#include "Phone/Compose/CandidateAugment.h"

#include <algorithm>
#include <numeric>

namespace vocapel {

namespace CandidateAugment {

namespace {

// The katakana form goes after the raw text and the first conversion.
constexpr qsizetype katakanaPlace = 2;

} // namespace

QString katakana(QStringView text)
{
    QString result = text.toString();
    for (QChar& c : result) {
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(char16_t(c.unicode() + 0x60));
    }
    return result;
}

QList<ComposeCandidate> withKatakana(
    const QList<ComposeCandidate>& candidates, const QString& reading)
{
    const QString converted = katakana(reading);
    if (converted == reading)
        return candidates;
    QList<ComposeCandidate> result = candidates;
    const auto found = std::find_if(result.begin(), result.end(),
        [&](const ComposeCandidate& candidate) { return candidate.text == converted; });
    if (found == result.end()) {
        result.insert(std::min(result.size(), katakanaPlace),
            {converted, ComposeCandidate::Source::katakana, std::nullopt});
        return result;
    }
    const qsizetype index = found - result.begin();
    if (index <= katakanaPlace)
        return result;
    const ComposeCandidate moved = result.takeAt(index);
    result.insert(std::min(result.size(), katakanaPlace), moved);
    return result;
}

} // namespace CandidateAugment

namespace CandidateGridLayout {

bool overflows(const QList<double>& widths, double gap, double available, int rows)
{
    if (widths.isEmpty())
        return false;
    if (rows <= 1) {
        const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
        return available < gap * double(widths.size() - 1) + total;
    }
    if (widths.size() == 1)
        return false;
    qsizetype lines = 1;
    double used = std::min(available, widths.first());
    for (qsizetype i = 1; i < widths.size(); ++i) {
        if (available < used + gap + widths[i]) {
            ++lines;
            used = std::min(available, widths[i]);
        } else {
            used += gap + widths[i];
        }
    }
    return rows < lines;
}

} // namespace CandidateGridLayout

} // namespace vocapel
