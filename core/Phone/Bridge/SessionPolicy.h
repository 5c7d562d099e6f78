#pragma once

#include "Phone/Bridge/KeyboardBridge.h"

#include <QList>
#include <QString>
#include <optional>

namespace vocapel {

// How long a voice session of the phone app stays open. The raw value is in minutes.
class SessionLength {
public:
    enum Value : int { min5 = 5, min15 = 15, min60 = 60 };

    constexpr SessionLength(Value value)
        : m_value(value)
    {
    }
    constexpr operator Value() const { return m_value; }
    constexpr int rawValue() const { return m_value; }
    constexpr double seconds() const { return double(int(m_value) * 60); }

    // Exactly 5, 15 or 60.
    static std::optional<SessionLength> fromRawValue(qint64 raw);
    static QList<SessionLength> allCases();

private:
    Value m_value;
};

namespace SessionPolicy {

// Open, written less than `heartbeatTimeout` seconds ago and not yet at its end.
bool isAlive(const KeyboardBridgeState& state, double now, double heartbeatTimeout);
std::optional<double> endsAt(double startedAt, SessionLength length);
// "--:--" without an end; a session past its end reads "0:00".
QString remainingText(std::optional<double> endsAt, double now);
// Whole minutes and seconds, "62:05"; anything not a positive, representable count of
// seconds is "0:00".
QString durationText(double seconds);

} // namespace SessionPolicy

} // namespace vocapel
