#include "Views/Kit/Panels/PanelShape.h"

#include <QEvent>
#include <QPainterPath>
#include <QWidget>

namespace vocapel {

PanelShape::PanelShape(QWidget& panel, Outline outline, CompositorQuery compositorRunning)
    : QObject(&panel)
    , m_panel(panel)
    , m_outline(std::move(outline))
    , m_compositorRunning(std::move(compositorRunning))
{
    panel.installEventFilter(this);
    apply();
}

void PanelShape::install(QWidget& panel, Radius radius, CompositorQuery compositorRunning)
{
    installOutline(
        panel,
        [radius = std::move(radius)](
            const QSize& size) { return roundedRegion(size, radius(size)); },
        std::move(compositorRunning));
}

void PanelShape::installOutline(QWidget& panel, Outline outline, CompositorQuery compositorRunning)
{
    new PanelShape(panel, std::move(outline), std::move(compositorRunning));
}

void PanelShape::refresh(QWidget& panel)
{
    for (QObject* child : panel.children()) {
        if (auto* shape = dynamic_cast<PanelShape*>(child))
            shape->apply();
    }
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
    QRegion shape = m_outline(m_panel.size());
    // An empty mask would be no mask at all: the whole window would show black.
    if (shape.isEmpty())
        shape = QRegion(0, 0, 1, 1);
    if (m_panel.mask() != shape)
        m_panel.setMask(shape);
}

} // namespace vocapel
