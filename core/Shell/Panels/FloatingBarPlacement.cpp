#include "Shell/Panels/FloatingBarPlacement.h"

#include <algorithm>
#include <cmath>

namespace vocapel::FloatingBarPlacement {

namespace {

bool isFinite(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool overlapsEnough(const QRectF& bar, const QRectF& screen)
{
    const double width
        = std::min(bar.right(), screen.right()) - std::max(bar.left(), screen.left());
    const double height
        = std::min(bar.bottom(), screen.bottom()) - std::max(bar.top(), screen.top());
    return width > 0 && height > 0 && width >= minimumOverlapWidth
        && height >= minimumOverlapHeight;
}

} // namespace

std::optional<QRectF> screenContaining(const QPointF& origin, const QList<QRectF>& screens)
{
    if (!isFinite(origin))
        return std::nullopt;
    const QRectF bar(origin, barSize);
    for (const QRectF& screen : screens) {
        if (overlapsEnough(bar, screen))
            return screen;
    }
    return std::nullopt;
}

bool isOnScreen(const QPointF& origin, const QList<QRectF>& screens)
{
    return screenContaining(origin, screens).has_value();
}

QPointF defaultOrigin(const QList<QRectF>& screens, const std::optional<QRectF>& mainScreen)
{
    std::optional<QRectF> reference = mainScreen;
    if (!reference && !screens.isEmpty())
        reference = screens.first();
    if (!reference)
        return QPointF(0, 50);
    return QPointF(reference->center().x() - barSize.width() / 2, reference->y() + 50);
}

std::optional<QPointF> originToShow(BarPositionMode mode, const std::optional<QPointF>& saved,
    const QList<QRectF>& screens, const std::optional<QRectF>& mainScreen)
{
    const QPointF fallback = defaultOrigin(screens, mainScreen);
    if (mode == BarPositionMode::bottomCenter || !saved || !isFinite(*saved) || screens.isEmpty())
        return fallback;
    return isOnScreen(*saved, screens) ? *saved : fallback;
}

bool shouldSave(const QPointF& current, const std::optional<QPointF>& saved)
{
    if (!isFinite(current))
        return false;
    if (!saved || !isFinite(*saved))
        return true;
    return std::abs(current.x() - saved->x()) >= minimumSavedMove
        || std::abs(current.y() - saved->y()) >= minimumSavedMove;
}

} // namespace vocapel::FloatingBarPlacement
