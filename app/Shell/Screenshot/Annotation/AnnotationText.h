#pragma once

#include "Shell/Screenshot/Annotation/Annotation.h"

#include <QPainterPath>
#include <QRectF>

// The one-line bold text of a text mark, laid out at its pixel size (fractions kept).
namespace vocapel::AnnotationText {

// The box from the origin: the typographic width and ascent plus descent, each at least 1.
QRectF bounds(const TextMark& mark);

// The glyph outlines in image pixels, the baseline `size` pixels below the origin.
QPainterPath outline(const TextMark& mark);

} // namespace vocapel::AnnotationText
