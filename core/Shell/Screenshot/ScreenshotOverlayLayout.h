#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

// Where the overlay draws its boxes. All rectangles are in the overlay's own coordinates
// with y up (origin at its bottom left); the view flips them once.
namespace vocapel::ScreenshotOverlayLayout {

// The guide's box for a text of `textSize`: 12 points from the left and the top.
QRectF guideBox(const QRectF& bounds, const QSizeF& textSize);
// The size label's box under the selection's bottom-right corner, right-aligned with it,
// pushed up to stay above the bottom and left to stay inside the right edge (the left
// edge is not guarded).
QRectF sizeLabelBox(const QRectF& bounds, const QRectF& selection, const QSizeF& textSize);
// "<w> × <h>", each rounded to the nearest integer, halves away from zero.
QString sizeLabel(const QSizeF& size);

// The padding of the text inside each box.
inline constexpr double guideTextInsetX = 10;
inline constexpr double guideTextInsetY = 6;
inline constexpr double sizeTextInsetX = 6;
inline constexpr double sizeTextInsetY = 4;

} // namespace vocapel::ScreenshotOverlayLayout
