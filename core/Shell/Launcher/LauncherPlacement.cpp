#include "LauncherPlacement.h"

#include <cmath>

namespace vocapel::LauncherPlacement {

bool liesOnAScreen(const QPointF& origin, const QSizeF& size, const QList<QRectF>& visibleFrames)
{
    if (!std::isfinite(origin.x()) || !std::isfinite(origin.y()))
        return false;
    const QRectF panel(origin, size);
    for (const QRectF& screen : visibleFrames) {
        const QRectF shared = screen.intersected(panel);
        if (!shared.isEmpty() && shared.width() >= minimumOverlapWidth
            && shared.height() >= minimumOverlapHeight)
            return true;
    }
    return false;
}

QPointF centreOrigin(
    const QSizeF& size, const std::optional<QRectF>& target, const QList<QRectF>& visibleFrames)
{
    std::optional<QRectF> frame = target;
    if (!frame && !visibleFrames.isEmpty())
        frame = visibleFrames.first();
    if (!frame)
        return {0, 0};
    return {frame->center().x() - size.width() / 2, frame->center().y() - size.height() / 2};
}

QPointF showOrigin(bool remember, const std::optional<QPointF>& remembered, const QSizeF& size,
    const std::optional<QRectF>& target, const QList<QRectF>& visibleFrames)
{
    if (remember && remembered && liesOnAScreen(*remembered, size, visibleFrames))
        return *remembered;
    return centreOrigin(size, target, visibleFrames);
}

} // namespace vocapel::LauncherPlacement
