#pragma once

#include "Shell/Screenshot/Annotation/AnnotationColor.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <variant>

namespace vocapel {

// The marks drawn over a captured image. Coordinates and lengths are pixels of the image,
// origin top-left, y downwards. Rectangles may be stored with negative extents; every
// reader normalises them first.

// A free-hand stroke through the points in order.
struct PenMark {
    QList<QPointF> points;
    AnnotationColor color = AnnotationColor::red;
    double width = 0;
};

// An arrow from the tail `from` to the tip `to`; its outline follows from `width`.
struct ArrowMark {
    QPointF from;
    QPointF to;
    AnnotationColor color = AnnotationColor::red;
    double width = 0;
};

struct LineMark {
    QPointF from;
    QPointF to;
    AnnotationColor color = AnnotationColor::red;
    double width = 0;
};

// A rounded rectangle outline; `width` is the stroke width and the corner radius.
struct RectMark {
    QRectF rect;
    AnnotationColor color = AnnotationColor::red;
    double width = 0;
};

// The ellipse inscribed in `rect`, outlined.
struct EllipseMark {
    QRectF rect;
    AnnotationColor color = AnnotationColor::red;
    double width = 0;
};

// One line of text whose top-left is `origin`; `size` is the font size in pixels. The
// string is kept as typed, surrounding blanks included.
struct TextMark {
    QPointF origin;
    QString string;
    AnnotationColor color = AnnotationColor::red;
    double size = 0;
};

// Pixelates `rect` in cells of `block` pixels.
struct MosaicMark {
    QRectF rect;
    double block = 0;
};

// Covers `rect` with solid colour.
struct FillMark {
    QRectF rect;
    AnnotationColor color = AnnotationColor::red;
};

// One annotation mark. Equality is exact: same kind and every field equal, coordinates
// compared without tolerance (QPointF's own == is fuzzy, so it is not used).
struct Annotation {
    using Kind = std::variant<PenMark, ArrowMark, LineMark, RectMark, EllipseMark, TextMark,
        MosaicMark, FillMark>;

    Kind kind;

    template <typename Mark>
    requires std::is_constructible_v<Kind, Mark> Annotation(Mark mark)
        : kind(std::move(mark))
    {
    }

    template <typename Mark> const Mark* as() const { return std::get_if<Mark>(&kind); }

    // The same mark moved by the vector: every point, both ends, the origin or the rectangle.
    Annotation translated(QPointF by) const;
    // The mark fitted from the old bounding box into the new one, never smaller than 4×4
    // pixels; a resized arrow or line moves only one end, and text scales with the height.
    Annotation resized(const QRectF& from, const QRectF& to) const;

    bool operator==(const Annotation& other) const;
};

} // namespace vocapel
