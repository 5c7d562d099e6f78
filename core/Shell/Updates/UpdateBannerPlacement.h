#pragma once

#include <QRectF>
#include <QSizeF>

// Where the update banner goes next to the floating bar. Screen coordinates with y growing
// upwards.
namespace vocapel::UpdateBannerPlacement {

// The gap between the bar and the banner.
inline constexpr double gap = 8;

// Centred on the bar and never wider than it, 8 points above it, or 8 points below it when
// there is no room above; kept inside `visibleFrame`, where the right and the top edge win
// over the left and the bottom one.
QRectF frame(const QRectF& barFrame, const QSizeF& size, const QRectF& visibleFrame);

} // namespace vocapel::UpdateBannerPlacement
