#include "Shell/Panels/PanelClamp.h"

#include <algorithm>
#include <cmath>

namespace vocapel::PanelClamp {

namespace {

bool isUsable(const QRectF& rect)
{
    const bool finite = std::isfinite(rect.x()) && std::isfinite(rect.y())
        && std::isfinite(rect.width()) && std::isfinite(rect.height());
    return finite && rect.width() >= 0 && rect.height() >= 0;
}

} // namespace

QRectF clamp(const QRectF& frame, const QRectF& visibleFrame)
{
    if (!isUsable(frame) || !isUsable(visibleFrame))
        return frame;
    const double width = std::min(frame.width(), visibleFrame.width());
    const double height = std::min(frame.height(), visibleFrame.height());
    const double x = std::min(
        std::max(frame.x(), visibleFrame.x()), visibleFrame.x() + visibleFrame.width() - width);
    const double y = std::min(
        std::max(frame.y(), visibleFrame.y()), visibleFrame.y() + visibleFrame.height() - height);
    return QRectF(x, y, width, height);
}

QRectF besideBar(const QRectF& barFrame, const QSizeF& size, const QRectF& visibleFrame, double gap)
{
    const double width = std::min(size.width(), visibleFrame.width());
    const double height = std::min(size.height(), visibleFrame.height());
    // QRectF's top is the smaller y, which is the bottom edge in these coordinates.
    const double barBottom = barFrame.top();
    const double barTop = barFrame.bottom();
    const double visibleBottom = visibleFrame.top();
    const double visibleTop = visibleFrame.bottom();

    double x = barFrame.center().x() - width / 2;
    x = std::max(x, visibleFrame.left());
    x = std::min(x, visibleFrame.right() - width);

    double y = barTop + gap + height <= visibleTop ? barTop + gap : barBottom - gap - height;
    y = std::max(y, visibleBottom);
    y = std::min(y, visibleTop - height);
    return {x, y, width, height};
}

} // namespace vocapel::PanelClamp
