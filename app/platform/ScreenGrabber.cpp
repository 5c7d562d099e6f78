#include "platform/ScreenGrabber.h"

#include <QGuiApplication>
#include <QScreen>

namespace vocapel::ScreenGrabber {

namespace {

QScreen* screenShowing(const QRect& region)
{
    if (QScreen* screen = QGuiApplication::screenAt(region.center()))
        return screen;
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().intersects(region))
            return screen;
    }
    return nullptr;
}

} // namespace

QImage grab(const QRect& region)
{
    if (region.isEmpty())
        return {};
    QScreen* screen = screenShowing(region);
    if (!screen)
        return {};
    // Window 0 is the root; the screen adds its own offset back.
    const QRect local = region.translated(-screen->geometry().topLeft());
    const QPixmap pixmap
        = screen->grabWindow(0, local.x(), local.y(), local.width(), local.height());
    if (pixmap.isNull())
        return {};
    return pixmap.toImage();
}

} // namespace vocapel::ScreenGrabber
