#include "platform/WindowFrame.h"

#include "platform/FrameExtents.h"
#include "platform/ScreenGeometry.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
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

QMargins decorations(QWidget& window)
{
    const auto framed = [](const QWidget& each) {
        return QMargins(each.geometry().left() - each.frameGeometry().left(),
            each.geometry().top() - each.frameGeometry().top(),
            each.frameGeometry().right() - each.geometry().right(),
            each.frameGeometry().bottom() - each.geometry().bottom());
    };
    if (window.isVisible() && !framed(window).isNull())
        return framed(window);
    if (std::optional<QMargins> announced = FrameExtents::announced(window))
        return *announced;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible()
            || other->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        if (const QMargins margins = framed(*other); !margins.isNull())
            return margins;
    }
    return {};
}

QRect centredContent(QSize content, const QMargins& decorations, const QRect& available)
{
    const QSize room(std::max(available.width() - decorations.left() - decorations.right(), 0),
        std::max(available.height() - decorations.top() - decorations.bottom(), 0));
    QRect frame(QPoint(), content.boundedTo(room).grownBy(decorations));
    frame.moveCenter(available.center());
    frame.moveTopLeft(
        QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top())));
    return frame.marginsRemoved(decorations);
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
