#include "Views/Kit/Panels/OutlinedSurface.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoPainting.h"

#include <QPainter>

namespace vocapel {

OutlinedSurface::OutlinedSurface(QWidget* parent)
    : ThemedSurface(parent)
{
}

void OutlinedSurface::paintEvent(QPaintEvent* event)
{
    ThemedSurface::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Color::mumoBorder.color(*this), 1));
    painter.drawPath(MumoPainting::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4));
}

} // namespace vocapel
