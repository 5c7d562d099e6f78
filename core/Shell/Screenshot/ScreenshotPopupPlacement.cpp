#include "Shell/Screenshot/ScreenshotPopupPlacement.h"

#include <algorithm>
#include <cmath>

namespace vocapel::ScreenshotPopupPlacement {

QPointF origin(const QPointF& mouse, const QSizeF& size, const QRectF& visibleFrame)
{
    constexpr double gap = 12;
    double x = mouse.x() + gap;
    double y = mouse.y() - gap - size.height();
    double width = size.width();
    double height = size.height();
    const double numbers[] = {x, y, width, height, visibleFrame.x(), visibleFrame.y(),
        visibleFrame.width(), visibleFrame.height()};
    const bool finite = std::all_of(
        std::begin(numbers), std::end(numbers), [](double n) { return std::isfinite(n); });
    if (!finite || width < 0 || height < 0 || visibleFrame.width() < 0 || visibleFrame.height() < 0)
        return QPointF(x, y);
    width = std::min(width, visibleFrame.width());
    height = std::min(height, visibleFrame.height());
    x = std::min(std::max(x, visibleFrame.x()), visibleFrame.x() + visibleFrame.width() - width);
    y = std::min(std::max(y, visibleFrame.y()), visibleFrame.y() + visibleFrame.height() - height);
    return QPointF(x, y);
}

} // namespace vocapel::ScreenshotPopupPlacement
