#pragma once

#include "Dictation/AppPhase.h"

#include <QLineF>
#include <QList>
#include <QSizeF>

// What the floating bar's status dot and waveform draw, as plain numbers. Times are
// seconds since 2001-01-01 UTC, the clock of `AppPhase::Recording::startedAt`.
namespace vocapel::FloatingBarGeometry {

// The pulse of the recording dot: from 1.0 down to 0.35 in the first half of every second
// since `startedAt` and back up in the second half; 1.0 before the start.
double statusDotOpacity(double now, double startedAt);

// One bar of the waveform: a vertical stroke centred on the middle line.
struct WaveformBar {
    double x = 0;
    double length = 0;
    bool operator==(const WaveformBar&) const = default;
    // The stroke from mid - length/2 to mid + length/2 in a frame of `size`.
    QLineF segment(const QSizeF& size) const;
};

enum class WaveformKind { levels, ripple, done, dotted };

// Which drawing a phase gets: levels while recording, a ripple while processing, the
// fixed bars when done, the dotted line otherwise.
WaveformKind waveformKind(const AppPhase& phase);

// The stroke width of every bar and of the dotted line; caps are round.
inline constexpr double strokeWidth = 3.0;
// The dotted line's dash pattern in points: dots of 1 with 6 between their starts.
inline constexpr double dotLength = 1.0;
inline constexpr double dotGap = 6.0;

// The number of level bars that fit: (w + 1) / 4, at least 1.
int levelBarCount(double width);
// The newest levels (oldest first in `levels`) right-aligned, the newest at w - 1.5 and
// each older one 4 points further left. A level counts as 0 below 0 and as 1 above 1;
// no bar is shorter than 3.
QList<WaveformBar> levelBars(const QSizeF& size, const QList<float>& levels);
// Eight bars evenly from 1.5 to w - 1.5 rippling between 4 and h - 4 with the time.
QList<WaveformBar> rippleBars(const QSizeF& size, double now);
// Eight bars at the ripple's places with fixed lengths.
QList<WaveformBar> doneBars(const QSizeF& size);
// The dotted line from (2, mid) to (w - 2, mid).
QLineF dottedLine(const QSizeF& size);

} // namespace vocapel::FloatingBarGeometry
