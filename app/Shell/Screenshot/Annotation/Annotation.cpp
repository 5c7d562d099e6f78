#include "Shell/Screenshot/Annotation/Annotation.h"

#include "Shell/Screenshot/Annotation/AnnotationGeometry.h"

#include <algorithm>
#include <cmath>

namespace vocapel {

namespace {

template <typename... F> struct Overloaded : F... {
    using F::operator()...;
};

bool same(QPointF a, QPointF b)
{
    return a.x() == b.x() && a.y() == b.y();
}

bool same(const QRectF& a, const QRectF& b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

bool same(const QList<QPointF>& a, const QList<QPointF>& b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(), [](QPointF p, QPointF q) { return same(p, q); });
}

// Text is equal when it reads the same: canonically equivalent forms match.
bool same(const QString& a, const QString& b)
{
    return a == b
        || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool equal(const PenMark& a, const PenMark& b)
{
    return same(a.points, b.points) && a.color == b.color && a.width == b.width;
}
template <typename Ends> bool equalEnds(const Ends& a, const Ends& b)
{
    return same(a.from, b.from) && same(a.to, b.to) && a.color == b.color && a.width == b.width;
}
bool equal(const ArrowMark& a, const ArrowMark& b)
{
    return equalEnds(a, b);
}
bool equal(const LineMark& a, const LineMark& b)
{
    return equalEnds(a, b);
}
bool equal(const RectMark& a, const RectMark& b)
{
    return same(a.rect, b.rect) && a.color == b.color && a.width == b.width;
}
bool equal(const EllipseMark& a, const EllipseMark& b)
{
    return same(a.rect, b.rect) && a.color == b.color && a.width == b.width;
}
bool equal(const TextMark& a, const TextMark& b)
{
    return same(a.origin, b.origin) && same(a.string, b.string) && a.color == b.color
        && a.size == b.size;
}
bool equal(const MosaicMark& a, const MosaicMark& b)
{
    return same(a.rect, b.rect) && a.block == b.block;
}
bool equal(const FillMark& a, const FillMark& b)
{
    return same(a.rect, b.rect) && a.color == b.color;
}

double distance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

// Maps both ends, then moves only the one whose mapped move is larger (the tip on a tie),
// so dragging a handle never drags the far end along.
template <typename Ends> Ends resizedEnds(Ends mark, const QRectF& from, const QRectF& to)
{
    const QPointF tail = AnnotationGeometry::map(mark.from, from, to);
    const QPointF tip = AnnotationGeometry::map(mark.to, from, to);
    if (distance(tip, mark.to) < distance(tail, mark.from))
        mark.from = tail;
    else
        mark.to = tip;
    return mark;
}

} // namespace

Annotation Annotation::translated(QPointF by) const
{
    return std::visit(Overloaded{
                          [&](PenMark m) -> Annotation {
                              for (QPointF& p : m.points)
                                  p += by;
                              return m;
                          },
                          [&](ArrowMark m) -> Annotation {
                              m.from += by;
                              m.to += by;
                              return m;
                          },
                          [&](LineMark m) -> Annotation {
                              m.from += by;
                              m.to += by;
                              return m;
                          },
                          [&](TextMark m) -> Annotation {
                              m.origin += by;
                              return m;
                          },
                          [&](auto m) -> Annotation {
                              m.rect.translate(by);
                              return m;
                          },
                      },
        kind);
}

Annotation Annotation::resized(const QRectF& from, const QRectF& to) const
{
    const QRectF old = from.normalized();
    const QRectF wanted = to.normalized();
    const QRectF target(
        wanted.left(), wanted.top(), std::max(wanted.width(), 4.0), std::max(wanted.height(), 4.0));
    return std::visit(
        Overloaded{
            [&](PenMark m) -> Annotation {
                for (QPointF& p : m.points)
                    p = AnnotationGeometry::map(p, old, target);
                return m;
            },
            [&](const ArrowMark& m) -> Annotation { return resizedEnds(m, old, target); },
            [&](const LineMark& m) -> Annotation { return resizedEnds(m, old, target); },
            [&](TextMark m) -> Annotation {
                m.origin = AnnotationGeometry::map(m.origin, old, target);
                // Without a height there is no ratio to scale by.
                if (old.height() > 0)
                    m.size *= target.height() / old.height();
                m.size = std::max(m.size, 8.0);
                return m;
            },
            [&](auto m) -> Annotation {
                m.rect = target;
                return m;
            },
        },
        kind);
}

bool Annotation::operator==(const Annotation& other) const
{
    return std::visit(
        [&](const auto& mine) {
            using Mark = std::decay_t<decltype(mine)>;
            const Mark* theirs = other.as<Mark>();
            return theirs && equal(mine, *theirs);
        },
        kind);
}

} // namespace vocapel
