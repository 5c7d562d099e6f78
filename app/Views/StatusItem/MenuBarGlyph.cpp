#include "Views/StatusItem/MenuBarGlyph.h"

#include <QPainter>
#include <QPainterPath>

namespace vocapel::MenuBarGlyph {

void drawGlyph(QPainter& painter, const QColor& foregroundColor)
{
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(foregroundColor);

    // The capsule with a large oval and three small ones above it cut out.
    QPainterPath capsule;
    capsule.setFillRule(Qt::OddEvenFill);
    capsule.addRoundedRect(QRectF(5.2, 6.3, 7.6, 10.5), 3.8, 3.8);
    capsule.addEllipse(QRectF(7.05, 9.2, 3.9, 2.75));
    capsule.addEllipse(QRectF(6.65, 12.25, 1.3, 1.55));
    capsule.addEllipse(QRectF(8.35, 12.75, 1.3, 1.6));
    capsule.addEllipse(QRectF(10.05, 12.25, 1.3, 1.55));
    painter.drawPath(capsule);

    // The holder around the capsule's lower half.
    QPainterPath holder(QPointF(3.45, 10.55));
    holder.cubicTo(QPointF(3.45, 6.35), QPointF(5.75, 4.05), QPointF(9.0, 4.05));
    holder.cubicTo(QPointF(12.25, 4.05), QPointF(14.55, 6.35), QPointF(14.55, 10.55));
    QPen pen(foregroundColor, 1.65);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(holder);

    // Stem and base.
    painter.setPen(Qt::NoPen);
    painter.setBrush(foregroundColor);
    painter.drawRoundedRect(QRectF(8.2, 2.25, 1.6, 2.1), 0.8, 0.8);
    painter.drawRoundedRect(QRectF(5.5, 1.15, 7.0, 1.55), 0.78, 0.78);
    painter.restore();
}

QImage image(const QColor& foregroundColor)
{
    QImage bitmap(36, 36, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::transparent);
    QPainter painter(&bitmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two pixels a point, and y growing upwards.
    painter.scale(2, 2);
    painter.translate(0, 18);
    painter.scale(1, -1);
    drawGlyph(painter, foregroundColor);
    painter.end();
    bitmap.setDevicePixelRatio(2);
    return bitmap;
}

} // namespace vocapel::MenuBarGlyph
