#include "platform/ScreenGeometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace vocapel::ScreenGeometry {

QRectF flipped(const QRectF& rect, double primaryHeight)
{
    return QRectF(rect.x(), primaryHeight - rect.y() - rect.height(), rect.width(), rect.height());
}

QPointF originOf(const QPointF& topLeft, const QSizeF& size, double primaryHeight)
{
    return flipped(QRectF(topLeft, size), primaryHeight).topLeft();
}

QPointF topLeftOf(const QPointF& origin, const QSizeF& size, double primaryHeight)
{
    // Flipping is its own inverse.
    return flipped(QRectF(origin, size), primaryHeight).topLeft();
}

QRect fromCaptureRegion(const QRect& region, int primaryTop)
{
    return region.translated(0, primaryTop);
}

int primaryTop()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry().y() : 0;
}

double primaryHeight()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->geometry().height() : 0;
}

QRectF visibleFrame(const QScreen& screen)
{
    return flipped(QRectF(screen.availableGeometry()), primaryHeight());
}

QList<QRectF> visibleFrames()
{
    QList<QRectF> frames;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        frames.append(visibleFrame(*primary));
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary)
            frames.append(visibleFrame(*screen));
    }
    return frames;
}

std::optional<QRectF> mainVisibleFrame()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return std::nullopt;
    return visibleFrame(*primary);
}

QRectF defaultVisibleFrame(const QRectF& rect)
{
    const double height = primaryHeight();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (flipped(screen->geometry(), height).contains(rect.center()))
            return visibleFrame(*screen);
    }
    return mainVisibleFrame().value_or(rect);
}

} // namespace vocapel::ScreenGeometry
