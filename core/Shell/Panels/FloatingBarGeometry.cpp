#include "Shell/Panels/FloatingBarGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vocapel::FloatingBarGeometry {

namespace {

constexpr int fixedBarCount = 8;
constexpr std::array<double, fixedBarCount> doneLengths{6, 10, 15, 21, 17, 12, 8, 5};
constexpr double minimumLevelLength = 3.0;

double fixedBarX(const QSizeF& size, int i)
{
    return (size.width() - 3.0) * i / (fixedBarCount - 1) + 1.5;
}

} // namespace

double statusDotOpacity(double now, double startedAt)
{
    const double elapsed = now - startedAt;
    if (!(elapsed >= 0))
        return 1.0;
    const double f = elapsed - std::floor(elapsed);
    return f < 0.5 ? 1.0 - 1.3 * f : 0.35 + 1.3 * (f - 0.5);
}

QLineF WaveformBar::segment(const QSizeF& size) const
{
    const double mid = size.height() / 2.0;
    return QLineF(x, mid - length / 2.0, x, mid + length / 2.0);
}

WaveformKind waveformKind(const AppPhase& phase)
{
    if (phase.is<AppPhase::Recording>())
        return WaveformKind::levels;
    if (phase.is<AppPhase::Processing>())
        return WaveformKind::ripple;
    if (phase.is<AppPhase::Done>())
        return WaveformKind::done;
    return WaveformKind::dotted;
}

int levelBarCount(double width)
{
    return std::max(1, int(std::floor((width + 1.0) * 0.25)));
}

QList<WaveformBar> levelBars(const QSizeF& size, const QList<float>& levels)
{
    const qsizetype shown = std::min<qsizetype>(levelBarCount(size.width()), levels.size());
    const double full = size.height() - 4.0;
    QList<WaveformBar> bars;
    bars.reserve(shown);
    for (qsizetype k = 0; k < shown; ++k) {
        const double v = std::clamp(double(levels[levels.size() - 1 - k]), 0.0, 1.0);
        // NaN fails the clamp's comparisons and comes out as itself: draw it as silence.
        const double level = std::isnan(v) ? 0.0 : v;
        bars.append({size.width() - 1.5 - 4.0 * k, std::max(full * level, minimumLevelLength)});
    }
    return bars;
}

QList<WaveformBar> rippleBars(const QSizeF& size, double now)
{
    QList<WaveformBar> bars;
    bars.reserve(fixedBarCount);
    for (int i = 0; i < fixedBarCount; ++i) {
        const double wave = 0.5 * std::sin(4.0 * now + 0.75 * i) + 0.5;
        bars.append({fixedBarX(size, i), (size.height() - 8.0) * wave + 4.0});
    }
    return bars;
}

QList<WaveformBar> doneBars(const QSizeF& size)
{
    QList<WaveformBar> bars;
    bars.reserve(fixedBarCount);
    for (int i = 0; i < fixedBarCount; ++i)
        bars.append({fixedBarX(size, i), doneLengths[i]});
    return bars;
}

QLineF dottedLine(const QSizeF& size)
{
    const double mid = size.height() / 2.0;
    return QLineF(2.0, mid, size.width() - 2.0, mid);
}

} // namespace vocapel::FloatingBarGeometry
