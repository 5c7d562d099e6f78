#include "Shell/Updates/UpdateBannerPlacement.h"

#include "Shell/Panels/PanelClamp.h"

#include <algorithm>

namespace vocapel::UpdateBannerPlacement {

QRectF frame(const QRectF& barFrame, const QSizeF& size, const QRectF& visibleFrame)
{
    return PanelClamp::besideBar(barFrame,
        QSizeF(std::min(barFrame.width(), size.width()), size.height()), visibleFrame, gap);
}

} // namespace vocapel::UpdateBannerPlacement
