#include "Views/Kit/Panels/PanelShape.h"

#include <QEvent>
#include <QPainterPath>
#include <QWidget>

namespace vocapel {

PanelShape::PanelShape(QWidget& panel, Radius radius, CompositorQuery compositorRunning)
    : QObject(&panel)
    , m_panel(panel)
    , m_radius(std::move(radius))
    , m_compositorRunning(std::move(compositorRunning))
{
    panel.installEventFilter(this);
    apply();
}

void PanelShape::install(QWidget& panel, Radius radius, CompositorQuery compositorRunning)
{
    new PanelShape(panel, std::move(radius), std::move(compositorRunning));
}

QRegion PanelShape::roundedRegion(const QSize& size, double radius)
{
    if (size.isEmpty())
        return {};
    QPainterPath outline;
    outline.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)), radius, radius);
    return QRegion(outline.toFillPolygon().toPolygon(), Qt::WindingFill);
}

bool PanelShape::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_panel && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
        apply();
    return QObject::eventFilter(watched, event);
}

void PanelShape::apply()
{
    if (m_compositorRunning && m_compositorRunning()) {
        if (!m_panel.mask().isEmpty())
            m_panel.clearMask();
        return;
    }
    const QRegion shape = roundedRegion(m_panel.size(), m_radius(m_panel.size()));
    if (m_panel.mask() != shape)
        m_panel.setMask(shape);
}

} // namespace vocapel
