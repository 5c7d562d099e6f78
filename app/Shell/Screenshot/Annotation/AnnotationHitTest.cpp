#include "Shell/Screenshot/Annotation/AnnotationHitTest.h"

#include "Shell/Screenshot/Annotation/AnnotationGeometry.h"
#include "Shell/Screenshot/Annotation/AnnotationRenderer.h"
#include "Shell/Screenshot/Annotation/ArrowGeometry.h"

#include <algorithm>
#include <cmath>

namespace vocapel::AnnotationHitTest {

namespace {

template <typename... F> struct Overloaded : F... {
    using F::operator()...;
};

bool inside(const QRectF& rect, QPointF p)
{
    return p.x() >= rect.left() && p.x() < rect.right() && p.y() >= rect.top()
        && p.y() < rect.bottom();
}

QRectF grown(const QRectF& rect, double by)
{
    return rect.normalized().adjusted(-by, -by, by, by);
}

// Even-odd crossing rule.
bool polygonContains(const QList<QPointF>& polygon, QPointF p)
{
    if (polygon.size() < 3)
        return false;
    bool in = false;
    for (qsizetype i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const QPointF a = polygon[i], b = polygon[j];
        if ((a.y() > p.y()) != (b.y() > p.y())
            && p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
            in = !in;
    }
    return in;
}

bool hits(const Annotation& item, QPointF p, double base)
{
    const auto tolerance = [base](double width) { return std::max(base, width / 2); };
    return std::visit(
        Overloaded{
            [&](const PenMark& m) {
                return AnnotationGeometry::polylineContains(p, m.points, tolerance(m.width));
            },
            [&](const LineMark& m) {
                return AnnotationGeometry::distanceToSegment(p, m.from, m.to) <= tolerance(m.width);
            },
            [&](const ArrowMark& m) {
                return AnnotationGeometry::distanceToSegment(p, m.from, m.to) <= tolerance(m.width)
                    || polygonContains(ArrowGeometry::polygon(m.from, m.to, m.width), p);
            },
            [&](const RectMark& m) { return inside(grown(m.rect, tolerance(m.width)), p); },
            [&](const EllipseMark& m) {
                const QRectF box = grown(m.rect, tolerance(m.width));
                if (!inside(box, p))
                    return false;
                if (!(box.width() > 0 && box.height() > 0))
                    return true;
                const double dx = (p.x() - box.center().x()) / (box.width() / 2);
                const double dy = (p.y() - box.center().y()) / (box.height() / 2);
                return dx * dx + dy * dy <= 1;
            },
            [&](const TextMark&) { return inside(AnnotationRenderer::bounds(item), p); },
            [&](const MosaicMark& m) { return inside(m.rect.normalized(), p); },
            [&](const FillMark& m) { return inside(m.rect.normalized(), p); },
        },
        item.kind);
}

} // namespace

std::optional<qsizetype> index(const QList<Annotation>& items, QPointF point, double scale)
{
    const double base = 6 * std::abs(scale);
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        if (hits(items[i], point, base))
            return i;
    }
    return std::nullopt;
}

} // namespace vocapel::AnnotationHitTest
