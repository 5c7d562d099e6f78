#include "Views/StatusItem/MenuBarGlyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <cmath>
#include <functional>

namespace vocapel::MenuBarGlyph {

namespace {

// The mark's parts, each filled: the capsule with a large oval and three small ones above
// it cut out, the holder around the capsule's lower half, the stem and the base.
QList<QPainterPath> glyphParts()
{
    QPainterPath capsule;
    capsule.setFillRule(Qt::OddEvenFill);
    capsule.addRoundedRect(QRectF(5.2, 6.3, 7.6, 10.5), 3.8, 3.8);
    capsule.addEllipse(QRectF(7.05, 9.2, 3.9, 2.75));
    capsule.addEllipse(QRectF(6.65, 12.25, 1.3, 1.55));
    capsule.addEllipse(QRectF(8.35, 12.75, 1.3, 1.6));
    capsule.addEllipse(QRectF(10.05, 12.25, 1.3, 1.55));

    QPainterPath arc(QPointF(3.45, 10.55));
    arc.cubicTo(QPointF(3.45, 6.35), QPointF(5.75, 4.05), QPointF(9.0, 4.05));
    arc.cubicTo(QPointF(12.25, 4.05), QPointF(14.55, 6.35), QPointF(14.55, 10.55));
    QPainterPathStroker stroker;
    stroker.setWidth(1.65);
    stroker.setCapStyle(Qt::RoundCap);
    const QPainterPath holder = stroker.createStroke(arc);

    QPainterPath stem;
    stem.addRoundedRect(QRectF(8.2, 2.25, 1.6, 2.1), 0.8, 0.8);
    QPainterPath base;
    base.addRoundedRect(QRectF(5.5, 1.15, 7.0, 1.55), 0.78, 0.78);
    return {capsule, holder, stem, base};
}

// Relative luminance as in WCAG 2.
double luminance(const QColor& colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF())
        + 0.0722 * channel(rgb.blueF());
}

QImage paintedImage(const std::function<void(QPainter&)>& paint)
{
    QImage bitmap(36, 36, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two pixels a point, and y growing upwards.
    painter.scale(2, 2);
    painter.translate(0, 18);
    painter.scale(1, -1);
    paint(painter);
    painter.end();
    bitmap.setDevicePixelRatio(2);
    return bitmap;
}

} // namespace

void drawGlyph(QPainter& painter, const QColor& foregroundColor)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(foregroundColor);
    for (const QPainterPath& part : glyphParts())
        painter.drawPath(part);
    painter.restore();
}

QColor haloColor(const QColor& foregroundColor)
{
    // Whichever of white and black stands further from the mark's own colour.
    const double l = luminance(foregroundColor);
    const double againstWhite = 1.05 / (l + 0.05);
    const double againstBlack = (l + 0.05) / 0.05;
    return againstWhite >= againstBlack ? QColor(Qt::white) : QColor(Qt::black);
}

void drawGlyphWithHalo(QPainter& painter, const QColor& foregroundColor)
{
    painter.save();
    const QList<QPainterPath> parts = glyphParts();
    // The rim first, so that no part's rim covers a neighbouring part.
    QPen rim(haloColor(foregroundColor), 2 * haloWidth);
    rim.setJoinStyle(Qt::RoundJoin);
    for (const QPainterPath& part : parts)
        painter.strokePath(part, rim);
    painter.setPen(Qt::NoPen);
    painter.setBrush(foregroundColor);
    for (const QPainterPath& part : parts)
        painter.drawPath(part);
    painter.restore();
}

QImage image(const QColor& foregroundColor)
{
    return paintedImage([&](QPainter& painter) { drawGlyph(painter, foregroundColor); });
}

QImage imageWithHalo(const QColor& foregroundColor)
{
    return paintedImage([&](QPainter& painter) { drawGlyphWithHalo(painter, foregroundColor); });
}

} // namespace vocapel::MenuBarGlyph
