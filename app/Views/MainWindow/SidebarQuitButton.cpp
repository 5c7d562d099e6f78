#include "Views/MainWindow/SidebarQuitButton.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"

#include <QPainter>

namespace vocapel {

SidebarQuitButton::SidebarQuitButton(QWidget* parent)
    : PaddedButton(QStringLiteral("アプリを終了"), 13, 5, false, parent)
{
    setFont(MumoFont::scaled(*this, 12));
    setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SidebarQuitButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    beginPaint(painter);
    drawHoverSurface(painter);
    drawLabel(painter, (isHovered() ? Color::mumoAccentText : Color::mumoSub).color(*this));
}

} // namespace vocapel
