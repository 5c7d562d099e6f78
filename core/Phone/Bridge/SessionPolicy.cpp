#include "SessionPolicy.h"

#include <cmath>

namespace vocapel {

std::optional<SessionLength> SessionLength::fromRawValue(qint64 raw)
{
    for (SessionLength length : allCases()) {
        if (length.rawValue() == raw)
            return length;
    }
    return std::nullopt;
}

QList<SessionLength> SessionLength::allCases()
{
    return {min5, min15, min60};
}

namespace SessionPolicy {

bool isAlive(const KeyboardBridgeState& state, double now, double heartbeatTimeout)
{
    return state.sessionActive && now - state.updatedAt < heartbeatTimeout
        && (!state.sessionEndsAt || now < *state.sessionEndsAt);
}

std::optional<double> endsAt(double startedAt, SessionLength length)
{
    return startedAt + length.seconds();
}

QString remainingText(std::optional<double> endsAt, double now)
{
    if (!endsAt)
        return QStringLiteral("--:--");
    return durationText(*endsAt - now);
}

QString durationText(double seconds)
{
    // 2^63 and beyond would overflow the whole-second count.
    constexpr double limit = 9223372036854775808.0;
    if (!(std::isfinite(seconds) && seconds > 0 && seconds < limit))
        return QStringLiteral("0:00");
    const qint64 whole = qint64(seconds);
    return QStringLiteral("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

} // namespace SessionPolicy

} // namespace vocapel
