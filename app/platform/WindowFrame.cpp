#include "platform/WindowFrame.h"

#include "platform/ScreenGeometry.h"

#include <QApplication>
#include <QWidget>
#include <cmath>

namespace vocapel::WindowFrame {

QRectF frame(const QWidget& window)
{
    return ScreenGeometry::flipped(QRectF(window.geometry()), ScreenGeometry::primaryHeight());
}

QPointF origin(const QWidget& window)
{
    return frame(window).topLeft();
}

void setFrame(QWidget& window, const QRectF& frame)
{
    const QRectF flipped = ScreenGeometry::flipped(frame, ScreenGeometry::primaryHeight());
    window.setGeometry(QRect(int(std::lround(flipped.x())), int(std::lround(flipped.y())),
        int(std::lround(flipped.width())), int(std::lround(flipped.height()))));
}

void setOrigin(QWidget& window, const QPointF& origin)
{
    const QPointF topLeft
        = ScreenGeometry::topLeftOf(origin, QSizeF(window.size()), ScreenGeometry::primaryHeight());
    window.move(int(std::lround(topLeft.x())), int(std::lround(topLeft.y())));
}

QRectF outerFrame(const QWidget& window)
{
    return ScreenGeometry::flipped(QRectF(window.frameGeometry()), ScreenGeometry::primaryHeight());
}

void setOuterFrame(QWidget& window, const QRectF& outer)
{
    // The decoration around the content, y up: the title bar is above, at the larger y.
    const QRect content = window.geometry();
    const QRect decorated = window.frameGeometry();
    const QMarginsF margins(content.left() - decorated.left(),
        decorated.bottom() - content.bottom(), decorated.right() - content.right(),
        content.top() - decorated.top());
    setFrame(window, outer.marginsRemoved(margins));
}

double titleBarHeight()
{
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        const int bar = window->geometry().top() - window->frameGeometry().top();
        if (bar > 0)
            return bar;
    }
    return 0;
}

void makeNonActivatingPanel(QWidget& panel)
{
    panel.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
        | Qt::WindowDoesNotAcceptFocus);
    panel.setAttribute(Qt::WA_ShowWithoutActivating);
    panel.setAttribute(Qt::WA_TranslucentBackground);
    panel.setAttribute(Qt::WA_QuitOnClose, false);
}

} // namespace vocapel::WindowFrame
