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

} // namespace vocapel::PanelClamp
