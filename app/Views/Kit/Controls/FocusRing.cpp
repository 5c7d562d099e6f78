#include "Views/Kit/Controls/FocusRing.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>

namespace vocapel {

void FocusRing::focusIn(Qt::FocusReason reason)
{
    // Coming back with its window keeps whatever brought the focus the first time.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        m_fromClick = reason == Qt::MouseFocusReason;
}

bool FocusRing::isVisible(const QWidget& control) const
{
    return control.hasFocus() && !m_fromClick;
}

void FocusRing::draw(QPainter& painter, const QRectF& rect, const QColor& color, double radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(1);
    const QRectF centre = rect.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    const double inner = std::max(0.0, radius - width / 2);
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(centre, inner, inner);
    painter.restore();
}

} // namespace vocapel
