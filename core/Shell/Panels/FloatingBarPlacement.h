#pragma once

#include "Settings/BarPositionMode.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

namespace vocapel::FloatingBarPlacement {

// Screen coordinates with y up; a visible frame is a screen without its panels and docks.
inline constexpr QSizeF barSize{400, 52};
// The overlap with a screen that counts as lying on it.
inline constexpr double minimumOverlapWidth = 100;
inline constexpr double minimumOverlapHeight = 26;
// The smallest move worth saving.
inline constexpr double minimumSavedMove = 0.5;

// Whether a bar at `origin` overlaps one of `screens` by at least the minimum overlap.
bool isOnScreen(const QPointF& origin, const QList<QRectF>& screens);

// The first of `screens` on which a bar at `origin` lies, or none.
std::optional<QRectF> screenContaining(const QPointF& origin, const QList<QRectF>& screens);

// Whether a bar at `origin` lies wholly within one of `screens` (half a pixel of rounding
// allowed): the only origins worth saving.
bool liesWithinAScreen(const QPointF& origin, const QList<QRectF>& screens);

// The origin nearest to `origin` at which the bar lies wholly within a screen: within the
// screen it overlaps most, or the first screen when it overlaps none. `origin` itself when
// it already lies within one, or when there is no screen.
QPointF keptWithinScreens(const QPointF& origin, const QList<QRectF>& screens);

// Centred near the bottom of the main screen (or the first screen); (0, 50) without any.
QPointF defaultOrigin(const QList<QRectF>& screens, const std::optional<QRectF>& mainScreen);

// Where to show the bar: the saved origin while it still lies on a screen in the remember
// mode, the default origin otherwise. Always filled.
std::optional<QPointF> originToShow(BarPositionMode mode, const std::optional<QPointF>& saved,
    const QList<QRectF>& screens, const std::optional<QRectF>& mainScreen);

// Whether `current` differs enough from `saved` to be written to the configuration.
bool shouldSave(const QPointF& current, const std::optional<QPointF>& saved);

} // namespace vocapel::FloatingBarPlacement
