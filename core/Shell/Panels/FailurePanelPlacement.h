#pragma once

#include <QRectF>
#include <QSizeF>

// Where the failure panel goes next to the floating bar. Screen coordinates with y growing
// upwards.
namespace vocapel::FailurePanelPlacement {

// The gap between the bar and the panel.
inline constexpr double gap = 12;

// 12 points above the bar and centred on it, or below it when there is no room above;
// kept inside `visibleFrame`, where the right and the top edge win over the left and the
// bottom one. A panel larger than the visible frame is shrunk to it.
QRectF frame(const QRectF& barFrame, const QSizeF& panelSize, const QRectF& visibleFrame);

} // namespace vocapel::FailurePanelPlacement
