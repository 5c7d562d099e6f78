#pragma once

#include <QColor>
#include <QImage>

class QPainter;

// The microphone mark of the status item.
namespace vocapel::MenuBarGlyph {

// Draws the mark in an 18 × 18 point space with y up (the painter's transform maps that
// space onto the target), in `foregroundColor`.
void drawGlyph(QPainter& painter, const QColor& foregroundColor);

// The mark as an 18 × 18 point image at twice the resolution (36 × 36 pixels) on a
// transparent background.
QImage image(const QColor& foregroundColor);

// How far, in points, the rim around the mark reaches out from its edges.
inline constexpr double haloWidth = 0.9;
// The rim's colour for a mark in `foregroundColor`: white or black, whichever contrasts more.
QColor haloColor(const QColor& foregroundColor);
// Draws the mark like drawGlyph inside a rim of haloColor, so that it stands out on any
// panel colour: on a panel close to the mark's own colour the rim carries the outline.
void drawGlyphWithHalo(QPainter& painter, const QColor& foregroundColor);
// The ringed mark as an image, like `image`.
QImage imageWithHalo(const QColor& foregroundColor);

} // namespace vocapel::MenuBarGlyph
