#include "Views/Kit/Style/MumoPainting.h"

#include "Shell/MumoTheme.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"

#include <QPainter>
#include <QPen>

namespace vocapel::MumoPainting {

QPainterPath roundedRect(const QRectF& rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

void fillRounded(QPainter& painter, const QRectF& rect, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(roundedRect(rect), color);
    painter.restore();
}

void strokeBorder(QPainter& painter, const QRectF& rect, const QWidget& widget)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath outline = roundedRect(rect);
    painter.setClipPath(outline, Qt::IntersectClip);
    painter.strokePath(outline, QPen(Color::mumoBorder.color(widget), 1.0));
    painter.restore();
}

QColor surfaceColor(const QWidget& widget)
{
    QColor color = Color::mumoSurface.color(widget);
    if (MumoEnvironment::themeActive(widget))
        color.setAlphaF(MumoTheme::surfaceOpacity);
    return color;
}

} // namespace vocapel::MumoPainting
