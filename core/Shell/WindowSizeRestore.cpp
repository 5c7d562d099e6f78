#include "Shell/WindowSizeRestore.h"

#include <algorithm>
#include <cmath>

namespace vocapel::WindowSizeRestore {

QSizeF contentSize(const std::optional<QSizeF>& saved, const QSizeF& minimum,
    const std::optional<QSizeF>& screen, const QSizeF& chrome)
{
    if (!saved || !std::isfinite(saved->width()) || !std::isfinite(saved->height())
        || saved->width() <= 0 || saved->height() <= 0)
        return minimum;
    if (screen) {
        return QSizeF(
            std::max(minimum.width(), std::min(saved->width(), screen->width() - chrome.width())),
            std::max(
                minimum.height(), std::min(saved->height(), screen->height() - chrome.height())));
    }
    return QSizeF(
        std::max(minimum.width(), saved->width()), std::max(minimum.height(), saved->height()));
}

} // namespace vocapel::WindowSizeRestore
