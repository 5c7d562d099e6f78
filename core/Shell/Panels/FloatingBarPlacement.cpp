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

double overlapArea(const QRectF& bar, const QRectF& screen)
{
    const QRectF common = bar.intersected(screen);
    return common.isEmpty() ? 0 : common.width() * common.height();
}

constexpr double roundingAllowance = 0.5;

} // namespace

bool liesWithinAScreen(const QPointF& origin, const QList<QRectF>& screens)
{
    if (!isFinite(origin))
        return false;
    const QRectF bar(origin, barSize);
    const double slack = roundingAllowance;
    for (const QRectF& screen : screens) {
        if (screen.adjusted(-slack, -slack, slack, slack).contains(bar))
            return true;
    }
    return false;
}

QPointF keptWithinScreens(const QPointF& origin, const QList<QRectF>& screens)
{
    if (screens.isEmpty() || liesWithinAScreen(origin, screens))
        return origin;
    QRectF target = screens.first();
    if (isFinite(origin)) {
        const QRectF bar(origin, barSize);
        double largest = 0;
        for (const QRectF& screen : screens) {
            const double area = overlapArea(bar, screen);
            if (area > largest) {
                largest = area;
                target = screen;
            }
        }
    }
    const QPointF start = isFinite(origin) ? origin : target.topLeft();
    // A screen narrower or lower than the bar keeps the bar's left and bottom edges on it.
    const double x = std::max(target.left(), std::min(start.x(), target.right() - barSize.width()));
    const double y
        = std::max(target.top(), std::min(start.y(), target.bottom() - barSize.height()));
    return QPointF(x, y);
}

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
