#include "Shell/Screenshot/Annotation/AnnotationRenderer.h"

#include "Shell/Screenshot/Annotation/AnnotationGeometry.h"
#include "Shell/Screenshot/Annotation/AnnotationText.h"
#include "Shell/Screenshot/Annotation/ArrowGeometry.h"
#include "Shell/Screenshot/Annotation/MosaicFilter.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vocapel::AnnotationRenderer {

namespace {

template <typename... F> struct Overloaded : F... {
    using F::operator()...;
};

QRectF grown(const QRectF& rect, double by)
{
    return rect.adjusted(-by, -by, by, by);
}

QColor colorOf(AnnotationColor color)
{
    return rgb(color).cgColor();
}

QPen stroke(AnnotationColor color, double width, Qt::PenCapStyle cap, Qt::PenJoinStyle join)
{
    // Width 0 is the thinnest line the device draws, as a cosmetic pen is.
    return QPen(colorOf(color), width, Qt::SolidLine, cap, join);
}

bool finite(const QRectF& r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width())
        && std::isfinite(r.height());
}

void draw(QPainter& painter, const Annotation& item)
{
    std::visit(
        Overloaded{
            [&](const PenMark& m) {
                if (m.points.size() < 2 || !(m.width > 0))
                    return;
                QPainterPath path(m.points.first());
                for (qsizetype i = 1; i < m.points.size(); ++i)
                    path.lineTo(m.points[i]);
                painter.strokePath(path, stroke(m.color, m.width, Qt::RoundCap, Qt::RoundJoin));
            },
            [&](const ArrowMark& m) {
                const QList<QPointF> outline = ArrowGeometry::polygon(m.from, m.to, m.width);
                if (outline.isEmpty())
                    return;
                QPainterPath path;
                path.setFillRule(Qt::WindingFill);
                path.addPolygon(QPolygonF(outline));
                path.closeSubpath();
                const double radius = ArrowGeometry::tailCapDiameter(m.width) / 2;
                path.addEllipse(m.from, radius, radius);
                painter.fillPath(path, colorOf(m.color));
            },
            [&](const LineMark& m) {
                if (m.width < 0)
                    return;
                QPainterPath path(m.from);
                path.lineTo(m.to);
                painter.strokePath(path, stroke(m.color, m.width, Qt::RoundCap, Qt::MiterJoin));
            },
            [&](const RectMark& m) {
                if (m.width < 0)
                    return;
                QPainterPath path;
                // The radius is clamped to half the shorter side by the path itself.
                path.addRoundedRect(m.rect.normalized(), m.width, m.width);
                painter.strokePath(path, stroke(m.color, m.width, Qt::FlatCap, Qt::MiterJoin));
            },
            [&](const EllipseMark& m) {
                if (m.width < 0)
                    return;
                QPainterPath path;
                path.addEllipse(m.rect.normalized());
                painter.strokePath(path, stroke(m.color, m.width, Qt::FlatCap, Qt::MiterJoin));
            },
            [&](const FillMark& m) { painter.fillRect(m.rect.normalized(), colorOf(m.color)); },
            [&](const TextMark& m) {
                if (m.string.isEmpty() || !(m.size > 0))
                    return;
                const QPainterPath glyphs = AnnotationText::outline(m);
                // The white outline goes under the glyphs: only its outer pixel shows, and
                // each stroke keeps the weight it was typed in. Laid over them it would cover
                // a pixel of every stroke, which thins the fine strokes of Japanese far more
                // than the broad ones of Latin letters.
                painter.strokePath(glyphs,
                    QPen(QColor::fromRgbF(1, 1, 1, 0.7), 2, Qt::SolidLine, Qt::FlatCap,
                        Qt::MiterJoin));
                painter.fillPath(glyphs, colorOf(m.color));
            },
            [&](const MosaicMark&) {},
        },
        item.kind);
}

} // namespace

QRectF bounds(const Annotation& annotation)
{
    return std::visit(
        Overloaded{
            [](const PenMark& m) {
                if (m.points.isEmpty())
                    return QRectF(0, 0, 0, 0);
                return grown(AnnotationGeometry::boundingRect(m.points), m.width / 2);
            },
            [](const ArrowMark& m) {
                QList<QPointF> points = ArrowGeometry::polygon(m.from, m.to, m.width);
                points << m.from << m.to;
                return AnnotationGeometry::boundingRect(points);
            },
            [](const LineMark& m) {
                return grown(AnnotationGeometry::boundingRect({m.from, m.to}), m.width / 2);
            },
            [](const RectMark& m) { return grown(m.rect.normalized(), m.width / 2); },
            [](const EllipseMark& m) { return grown(m.rect.normalized(), m.width / 2); },
            [](const TextMark& m) { return AnnotationText::bounds(m); },
            [](const MosaicMark& m) { return m.rect.normalized(); },
            [](const FillMark& m) { return m.rect.normalized(); },
        },
        annotation.kind);
}

QImage render(const QImage& base, const QList<Annotation>& items)
{
    if (items.isEmpty())
        return base;
    // Drawing an image into a fresh transparent bitmap reproduces its premultiplied
    // pixels exactly, so one working copy takes every mark in turn: the result is the
    // same as a new bitmap per mark, without a full copy per mark.
    QImage current = base;
    bool working = false;
    const auto makeWorking = [&] {
        if (working)
            return true;
        QImage copy = current.format() == QImage::Format_ARGB32_Premultiplied
            ? current.copy()
            : current.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        if (copy.isNull())
            return false;
        copy.setDevicePixelRatio(1.0);
        current = copy;
        working = true;
        return true;
    };
    for (const Annotation& item : items) {
        if (const MosaicMark* mosaic = item.as<MosaicMark>()) {
            if (makeWorking())
                MosaicFilter::pixelate(current, mosaic->rect, mosaic->block);
            continue;
        }
        if (current.width() < 1 || current.height() < 1 || !finite(bounds(item)))
            continue;
        if (!makeWorking())
            continue;
        QPainter painter(&current);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, item);
    }
    return current;
}

} // namespace vocapel::AnnotationRenderer
