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

} // namespace vocapel::MenuBarGlyph
