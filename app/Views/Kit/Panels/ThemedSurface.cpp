#include "Views/Kit/Panels/ThemedSurface.h"

#include "Views/Kit/Style/MumoPainting.h"

#include <QPainter>

namespace vocapel {

ThemedSurface::ThemedSurface(QWidget* parent)
    : QWidget(parent)
{
}

void ThemedSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), MumoPainting::surfaceColor(*this));
}

} // namespace vocapel
