#pragma once

#include "Shell/Screenshot/Annotation/Annotation.h"

#include <QImage>
#include <QList>
#include <QRectF>

namespace vocapel::AnnotationRenderer {

// The box of a mark in image pixels, where the editor puts its selection handles:
// strokes, lines and shapes grown by half their width, an arrow's ends and outline, the
// laid-out text, a mosaic's or fill's rectangle.
QRectF bounds(const Annotation& annotation);

// The base with the marks drawn over it in order, antialiased. A mosaic pixelates
// everything drawn before it. Without marks the base itself comes back; otherwise an
// image in QImage::Format_ARGB32_Premultiplied at device pixel ratio 1.
QImage render(const QImage& base, const QList<Annotation>& items);

} // namespace vocapel::AnnotationRenderer
