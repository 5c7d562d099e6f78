#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

// Where the launcher panel opens. Screen coordinates with y up (x, y is the bottom-left
// corner), as stored origins and visible frames are.
namespace vocapel::LauncherPlacement {

// The least part of the panel that must lie on one screen for a place to count as on
// screen.
inline constexpr double minimumOverlapWidth = 100;
inline constexpr double minimumOverlapHeight = 26;

// Whether a panel of `size` at `origin` shares at least 100 by 26 points with one of
// `visibleFrames`. False for a non-finite origin.
bool liesOnAScreen(const QPointF& origin, const QSizeF& size, const QList<QRectF>& visibleFrames);

// The centre of `target` (the visible frame of the screen under the pointer, or the main
// screen's) minus half of `size`, unrounded; without a target the first of
// `visibleFrames`; without any frame (0, 0).
QPointF centreOrigin(
    const QSizeF& size, const std::optional<QRectF>& target, const QList<QRectF>& visibleFrames);

// The origin the panel opens at: `remembered` when `remember` is set and the panel would
// lie on a screen there, else the centre origin.
QPointF showOrigin(bool remember, const std::optional<QPointF>& remembered, const QSizeF& size,
    const std::optional<QRectF>& target, const QList<QRectF>& visibleFrames);

} // namespace vocapel::LauncherPlacement
