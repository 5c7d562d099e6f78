#include "Shell/WindowSizeRestore.h"

#include <algorithm>
#include <cmath>

namespace vocapel::WindowSizeRestore {

namespace {

// The room a screen leaves the content; none for a screen of no usable size.
std::optional<QSizeF> roomOn(const std::optional<QSizeF>& screen, const QSizeF& chrome)
{
    if (!screen || !std::isfinite(screen->width()) || !std::isfinite(screen->height()))
        return std::nullopt;
    const double width = screen->width() - chrome.width();
    const double height = screen->height() - chrome.height();
    if (width <= 0 || height <= 0)
        return std::nullopt;
    return QSizeF(width, height);
}

} // namespace

QSizeF minimumContentSize(
    const QSizeF& minimum, const std::optional<QSizeF>& screen, const QSizeF& chrome)
{
    const std::optional<QSizeF> room = roomOn(screen, chrome);
    if (!room)
        return minimum;
    return QSizeF(
        std::min(minimum.width(), room->width()), std::min(minimum.height(), room->height()));
}

QSizeF contentSize(const std::optional<QSizeF>& saved, const QSizeF& minimum,
    const std::optional<QSizeF>& screen, const QSizeF& chrome)
{
    const QSizeF lower = minimumContentSize(minimum, screen, chrome);
    if (!saved || !std::isfinite(saved->width()) || !std::isfinite(saved->height())
        || saved->width() <= 0 || saved->height() <= 0)
        return lower;
    if (screen) {
        return QSizeF(
            std::max(lower.width(), std::min(saved->width(), screen->width() - chrome.width())),
            std::max(
                lower.height(), std::min(saved->height(), screen->height() - chrome.height())));
    }
    return QSizeF(
        std::max(lower.width(), saved->width()), std::max(lower.height(), saved->height()));
}

} // namespace vocapel::WindowSizeRestore
