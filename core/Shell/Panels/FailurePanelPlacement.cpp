#include "Shell/Panels/FailurePanelPlacement.h"

#include "Shell/Panels/PanelClamp.h"

namespace vocapel::FailurePanelPlacement {

QRectF frame(const QRectF& barFrame, const QSizeF& panelSize, const QRectF& visibleFrame)
{
    return PanelClamp::besideBar(barFrame, panelSize, visibleFrame, gap);
}

} // namespace vocapel::FailurePanelPlacement
