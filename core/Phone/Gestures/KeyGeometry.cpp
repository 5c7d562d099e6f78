#include "Phone/Gestures/KeyGeometry.h"

#include "Phone/Keyboard/KeyboardLayout.h"

#include <cmath>
#include <numeric>

namespace vocapel::KeyboardLayout {

namespace {

// A negative or undefined width (too little room) is no width.
double nonNegative(double value)
{
    return std::isnan(value) ? 0 : std::max(value, 0.0);
}

int candidateRowCount(int rows)
{
    return rows >= 1 && rows <= 3 ? rows : 1;
}

// Keys of `multipliers` units laid from `x`, each covering its units and the gaps between.
QList<KeyFrame> laidOut(const QList<double>& multipliers, double x, double unit, double gap)
{
    QList<KeyFrame> result;
    for (double m : multipliers) {
        const double width = unit * m + gap * (m - 1);
        result.append({x, width});
        x += gap + width;
    }
    return result;
}

} // namespace

double keyWidth(double width, int columns, double outerPadding, double gap)
{
    return nonNegative((width - 2 * outerPadding - gap * (columns - 1)) / columns);
}

QList<KeyFrame> frames(Layer layer, int row, double width, double outerPadding, double gap,
    double gapNarrow, bool extraRow)
{
    const bool wide = isWide(layer);
    const double g = wide ? gapNarrow : gap;
    const double unit = keyWidth(width, wide ? alphabetColumns : columns, outerPadding, g);
    const bool nineKeys = row == 3 && wide && layer != Layer::emoji;
    return laidOut(widthMultipliers(layer, row, extraRow), nineKeys ? (g + unit) / 2 : 0, unit, g);
}

QList<KeyFrame> landscapeFrames(Layer layer, int row, double width, double outerPadding, double gap,
    bool extraRow, bool keysLeft)
{
    const double available = width - 2 * outerPadding;
    if (layer == Layer::kanaRomaji && row == 0)
        return {{0, nonNegative(available)}};
    if (isWide(layer)) {
        const double unit = nonNegative((available - 11 * gap) / 12);
        const double pitch = unit + gap;
        const bool nineKeys = (row == 2 && (layer == Layer::abc || layer == Layer::sym))
            || (row == 3 && layer == Layer::kanaRomaji);
        const QList<double> widths = landscapeWidths(layer, row, true, false);
        QList<KeyFrame> result{{0, unit}};
        if (widths.size() > 2)
            result += laidOut(
                widths.mid(1, widths.size() - 2), pitch + (nineKeys ? pitch / 2 : 0), unit, gap);
        result.append({11 * pitch, unit});
        return result;
    }
    const QList<double> widths = landscapeWidths(layer, 0, extraRow, keysLeft);
    const double space = nonNegative(available - gap * double(widths.size() - 1));
    const double unit = space / std::accumulate(widths.begin(), widths.end(), 0.0);
    QList<KeyFrame> result;
    double x = 0;
    for (double m : widths) {
        result.append({x, unit * m});
        x += gap + unit * m;
    }
    return result;
}

double oneHandWidth(double total, double ratio)
{
    return std::round(total * ratio);
}

double contentOrigin(double total, double contentWidth, KeyboardSettings::Align align)
{
    return align == KeyboardSettings::Align::right ? total - contentWidth : 0;
}

double candidateBarHeight(
    int rows, double rowHeight, double denseRowHeight, double rowGap, bool extraRow)
{
    if (extraRow)
        return rows == 3 ? rowHeight : 0;
    switch (candidateRowCount(rows)) {
    case 2:
        return rowHeight;
    case 3:
        return 2 * denseRowHeight + rowGap;
    default:
        return 0;
    }
}

double composingAreaHeight(
    double candidateBarHeight, double row0Height, double gap, int rows, bool extraRow)
{
    const int rowsCovered = extraRow && (rows == 2 || rows == 3) ? 2 : 1;
    return candidateBarHeight + (row0Height + gap) * rowsCovered;
}

bool composingHidesRow0(int rows, bool extraRow)
{
    return !(extraRow && rows != 2 && rows != 3);
}

double candidateRowPitch(double height, int rows, double rowGap)
{
    const int n = candidateRowCount(rows);
    return (height - rowGap * (n - 1)) / n;
}

QList<QRectF> candidateFrames(
    const QList<double>& widths, double availableWidth, double rowHeight, double rowGap, double gap)
{
    QList<QRectF> result;
    double x = 0;
    double y = 0;
    for (double w : widths) {
        const double cut = std::min(w, availableWidth);
        if (x > 0 && x + cut > availableWidth) {
            y += rowHeight + rowGap;
            x = 0;
        }
        result.append(QRectF(x, y, cut, rowHeight));
        x += cut + gap;
    }
    return result;
}

double totalHeight(Layer layer, double candidateBarHeight, double row0Height, double rowHeight,
    double gap, double outerPadding, bool extraRow)
{
    const qsizetype keyRows = layer == Layer::emoji ? 5 : rows(layer, false).size() - 1;
    const double candidates = composes(layer) ? candidateBarHeight : 0;
    const double extra = layer == Layer::kana && extraRow ? row0Height + gap : 0;
    return outerPadding + gap + row0Height + double(keyRows) * (rowHeight + gap) + candidates
        + extra;
}

int rowSpan(const KeySpec& keySpec, Layer)
{
    switch (keySpec.kind) {
    case KeySpec::Kind::customColumn:
        return 3;
    case KeySpec::Kind::column:
        return 4;
    case KeySpec::Kind::blank:
        return 0;
    default:
        return 1;
    }
}

double keyHeight(const KeySpec& keySpec, Layer layer, double rowHeight, double gap)
{
    const int span = rowSpan(keySpec, layer);
    return span == 0 ? 0 : rowHeight * span + gap * (span - 1);
}

} // namespace vocapel::KeyboardLayout
