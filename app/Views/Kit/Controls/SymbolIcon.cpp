#include "Views/Kit/Controls/SymbolIcon.h"

#include "Views/Kit/Controls/SymbolImages.h"
#include "Views/Kit/Style/MumoColorToken.h"
#include "Views/Kit/Style/MumoEnvironment.h"

#include <QPainter>
#include <cmath>

namespace vocapel {

SymbolIcon::SymbolIcon(
    const QString& name, double points, const MumoColorToken& color, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
    , m_points(points)
    , m_color(color)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(name);
}

double SymbolIcon::drawnPoints() const
{
    return m_points * MumoEnvironment::fontScale(*this);
}

QSize SymbolIcon::sizeHint() const
{
    // A little room around the glyph, whose ink may reach past its nominal height.
    const int side = int(std::ceil(drawnPoints() * 1.3));
    return {side, side};
}

void SymbolIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    SymbolImages::draw(painter, QRectF(rect()), m_name, drawnPoints(), m_color.color(*this));
}

} // namespace vocapel
