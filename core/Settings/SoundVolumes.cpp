#include "SoundVolumes.h"

#include "Foundation/TextSupport.h"

#include <cmath>

namespace vocapel {

double SoundVolumes::get(SoundEvent event) const
{
    const auto it = m_values.find(event);
    return it != m_values.end() ? it->second : 1.0;
}

void SoundVolumes::set(SoundEvent event, double volume)
{
    m_values[event] = normalize(volume);
}

double SoundVolumes::normalize(double volume)
{
    if (!std::isfinite(volume))
        return 1.0;
    if (volume < 0)
        return 0.0;
    if (volume > 1)
        return 1.0;
    return TextSupport::roundedHalfAwayFromZero(volume, 2);
}

std::optional<SoundVolumes> SoundVolumes::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    SoundVolumes volumes;
    for (const SoundEvent event : allCases<SoundEvent>()) {
        const QJsonValue member = object.value(toString(event));
        volumes.m_values[event] = member.isDouble() ? normalize(member.toDouble()) : 1.0;
    }
    return volumes;
}

QJsonObject SoundVolumes::toJson() const
{
    QJsonObject object;
    for (const SoundEvent event : allCases<SoundEvent>())
        object.insert(toString(event), get(event));
    return object;
}

bool SoundVolumes::operator==(const SoundVolumes& other) const
{
    for (const SoundEvent event : allCases<SoundEvent>()) {
        if (get(event) != other.get(event))
            return false;
    }
    return true;
}

} // namespace vocapel
