#include "Views/Launcher/LauncherKeyBadge.h"

#include "Views/Launcher/LauncherPalette.h"

#include <QFontMetricsF>
#include <QPainter>

namespace vocapel {

void LauncherKeyBadge::draw(
    QPainter& painter, double side, const QFont& font, const QString& text) const
{
    const double chipWidth = QFontMetricsF(font).horizontalAdvance(text) + 2 * padding;
    const QRectF chip(side - inset - chipWidth, inset, chipWidth, height);
    painter.setPen(Qt::NoPen);
    painter.setBrush(LauncherPalette::cardFill.cgColor());
    painter.drawRoundedRect(chip, 4, 4);
    painter.setFont(font);
    painter.setPen(LauncherPalette::keyText());
    painter.drawText(chip, Qt::AlignCenter, text);
}

} // namespace vocapel
