#include "SoundSettings.h"

#include "Settings/SoundCatalog.h"

namespace vocapel {
namespace {

QString storableName(SoundEvent event, const QString& name)
{
    if (name.isEmpty() || SoundCatalog::resolve(name))
        return name;
    return defaultName(event);
}

} // namespace

QString SoundSettings::get(SoundEvent event) const
{
    const auto it = m_names.find(event);
    return it != m_names.end() ? it->second : defaultName(event);
}

void SoundSettings::set(SoundEvent event, const QString& name)
{
    m_names[event] = storableName(event, name);
}

std::optional<SoundSettings> SoundSettings::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    SoundSettings settings;
    for (const SoundEvent event : allCases<SoundEvent>()) {
        const QJsonValue member = object.value(toString(event));
        const QString name = member.isString() ? member.toString() : defaultName(event);
        settings.m_names[event] = storableName(event, name);
    }
    return settings;
}

QJsonObject SoundSettings::toJson() const
{
    QJsonObject object;
    for (const SoundEvent event : allCases<SoundEvent>())
        object.insert(toString(event), get(event));
    return object;
}

bool SoundSettings::operator==(const SoundSettings& other) const
{
    for (const SoundEvent event : allCases<SoundEvent>()) {
        if (get(event) != other.get(event))
            return false;
    }
    return true;
}

} // namespace vocapel
