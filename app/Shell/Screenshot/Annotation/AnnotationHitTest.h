#pragma once

#include "Shell/Screenshot/Annotation/Annotation.h"

#include <QList>
#include <QPointF>
#include <optional>

namespace vocapel::AnnotationHitTest {

// The index of the topmost mark under `point` (image pixels), if any. Strokes, arrows,
// lines and shapes are hit within 6 canvas points (6 × |scale| pixels) or half their
// width, whichever is larger, and rectangles and ellipses over their whole area; text,
// mosaic and fill only inside their boxes. Boxes include their left and top edges, not
// their right and bottom ones.
std::optional<qsizetype> index(const QList<Annotation>& items, QPointF point, double scale);

} // namespace vocapel::AnnotationHitTest
