#include "Views/MainWindow/SidebarQuitButton.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"

#include <QCoreApplication>
#include <QPainter>

namespace vocapel {

SidebarQuitButton::SidebarQuitButton(QWidget* parent)
    : PaddedButton(QStringLiteral("アプリを終了"), 13, 5, false, parent)
{
    setFont(MumoFont::scaled(*this, 12));
    setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // exit() rather than quit(): no window gets a say, and the normal end of the run
    // (aboutToQuit and what follows the event loop) still happens.
    connect(this, &QAbstractButton::clicked, this, [] { QCoreApplication::exit(0); });
}

void SidebarQuitButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    beginPaint(painter);
    drawHoverSurface(painter);
    drawLabel(painter, (isHovered() ? Color::mumoAccentText : Color::mumoSub).color(*this));
}

} // namespace vocapel
