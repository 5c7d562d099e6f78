#include "Shell/Panels/FailurePanelPlacement.h"

#include "Shell/Panels/PanelClamp.h"

#include <algorithm>

namespace vocapel::FailurePanelPlacement {

QRectF frame(const QRectF& barFrame, const QSizeF& panelSize, const QRectF& visibleFrame,
    double minimumHeight)
{
    if (!barFrame.isEmpty()) {
        // QRectF's bottom is the larger y, which is the top edge in these coordinates.
        const double roomAbove = visibleFrame.bottom() - (barFrame.bottom() + gap);
        const double roomBelow = barFrame.top() - gap - visibleFrame.top();
        const double room = std::max(roomAbove, roomBelow);
        // Shrunk to the larger side rather than laid over the bar.
        if (panelSize.height() > room && room > 0 && room >= minimumHeight)
            return PanelClamp::besideBar(
                barFrame, QSizeF(panelSize.width(), room), visibleFrame, gap);
    }
    return PanelClamp::besideBar(barFrame, panelSize, visibleFrame, gap);
}

} // namespace vocapel::FailurePanelPlacement
