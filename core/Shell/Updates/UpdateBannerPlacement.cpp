#include "Shell/Updates/UpdateBannerPlacement.h"

#include <algorithm>

namespace vocapel::UpdateBannerPlacement {

QRectF frame(const QRectF& barFrame, const QSizeF& size, const QRectF& visibleFrame)
{
    const double width = std::min({barFrame.width(), size.width(), visibleFrame.width()});
    const double height = std::min(size.height(), visibleFrame.height());
    // QRectF's top is the smaller y, which is the bottom edge in these coordinates.
    const double barBottom = barFrame.top();
    const double barTop = barFrame.bottom();
    const double visibleBottom = visibleFrame.top();
    const double visibleTop = visibleFrame.bottom();

    double x = barFrame.center().x() - width / 2;
    x = std::max(x, visibleFrame.left());
    x = std::min(x, visibleFrame.right() - width);

    double y = visibleTop >= barTop + gap + height ? barTop + gap : barBottom - gap - height;
    y = std::max(y, visibleBottom);
    y = std::min(y, visibleTop - height);
    return {x, y, width, height};
}

} // namespace vocapel::UpdateBannerPlacement
