#pragma once

#include "Phone/Gestures/KeyboardSettings.h"
#include "Phone/Keyboard/KeySpec.h"

#include <QList>
#include <QRectF>

// Where the keys go, in points: x = 0 is the left edge of the content inside the outer
// padding; the caller adds its own offsets.
namespace vocapel::KeyboardLayout {

struct KeyFrame {
    double x = 0;
    double width = 0;
    bool operator==(const KeyFrame&) const = default;
};

// One key's width when `columns` keys share the width evenly.
double keyWidth(double width, int columns, double outerPadding, double gap);
// The frames of a portrait row; the wide layers use the narrow gap.
QList<KeyFrame> frames(Layer layer, int row, double width, double outerPadding, double gap,
    double gapNarrow, bool extraRow);
QList<KeyFrame> landscapeFrames(Layer layer, int row, double width, double outerPadding, double gap,
    bool extraRow, bool keysLeft);

double oneHandWidth(double total, double ratio);
double contentOrigin(double total, double contentWidth, KeyboardSettings::Align align);

// The candidate area above the keys while composing; `rows` outside 1 to 3 counts as 1.
double candidateBarHeight(
    int rows, double rowHeight, double denseRowHeight, double rowGap, bool extraRow);
double composingAreaHeight(
    double candidateBarHeight, double row0Height, double gap, int rows, bool extraRow);
bool composingHidesRow0(int rows, bool extraRow);
double candidateRowPitch(double height, int rows, double rowGap);
// Candidate cells flowed left to right in lines; a cell wider than the area is cut to it.
QList<QRectF> candidateFrames(const QList<double>& widths, double availableWidth, double rowHeight,
    double rowGap, double gap);

double totalHeight(Layer layer, double candidateBarHeight, double row0Height, double rowHeight,
    double gap, double outerPadding, bool extraRow);
// Grid rows a cell covers: 3 for a custom column, 4 for a stacked column, 0 for a blank.
int rowSpan(const KeySpec& keySpec, Layer layer);
double keyHeight(const KeySpec& keySpec, Layer layer, double rowHeight, double gap);

} // namespace vocapel::KeyboardLayout
