#include "Views/Launcher/LauncherColorChip.h"

#include "Foundation/RawValueEnum.h"
#include "Views/Launcher/LauncherPalette.h"

#include <QPainter>

namespace vocapel {

LauncherColorChip::LauncherColorChip(LauncherCardColor color, QWidget* parent)
    : QAbstractButton(parent)
    , m_color(color)
{
    setObjectName(QStringLiteral("colorChip-") + toString(color));
    setAccessibleName(toString(color));
    setFixedSize(24, 24);
    setCursor(Qt::PointingHandCursor);
}

void LauncherColorChip::setRinged(bool ringed)
{
    if (m_ringed == ringed)
        return;
    m_ringed = ringed;
    update();
}

void LauncherColorChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(LauncherPalette::colorOf(m_color).cgColor());
    painter.drawEllipse(QRectF(0, 0, 24, 24));
    if (m_ringed) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawEllipse(QRectF(3, 3, 18, 18));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        painter.drawEllipse(QRectF(0.5, 0.5, 23, 23));
    }
}

} // namespace vocapel
