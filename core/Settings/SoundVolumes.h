#pragma once

#include "Settings/SoundEvent.h"

#include <QJsonObject>
#include <QJsonValue>
#include <map>
#include <optional>

namespace vocapel {

// The volume per event, 0.0 to 1.0 in hundredths. Sparse: an event without an entry
// plays at 1.0.
class SoundVolumes {
public:
    SoundVolumes() = default;

    double get(SoundEvent event) const;
    double operator[](SoundEvent event) const { return get(event); }
    void set(SoundEvent event, double volume);

    // 1.0 for a value that is not finite; otherwise clamped to 0...1 and rounded to
    // hundredths, halves away from zero.
    static double normalize(double volume);

    // The "sound_volumes" object; no value for a non-object. A missing or non-number
    // member gives 1.0.
    static std::optional<SoundVolumes> fromJson(const QJsonValue& value);
    // All five events, with their effective volume.
    QJsonObject toJson() const;

    // Compares the effective volume of every event.
    bool operator==(const SoundVolumes& other) const;

private:
    std::map<SoundEvent, double> m_values;
};

} // namespace vocapel
