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
// bottom one. A panel that fits on neither side goes to the side with more room, as tall as
// that room, so that it never covers the bar (its content scrolls), unless that is less than
// `minimumHeight`. Otherwise, and without a bar (an empty rectangle), a panel larger than the
// visible frame is shrunk to it.
QRectF frame(const QRectF& barFrame, const QSizeF& panelSize, const QRectF& visibleFrame,
    double minimumHeight = 0);

} // namespace vocapel::FailurePanelPlacement
