#pragma once

#include "Settings/SoundEvent.h"

#include <QJsonObject>
#include <QJsonValue>
#include <map>
#include <optional>

namespace vocapel {

// The sound chosen per event. Sparse: an event without an entry plays its default
// sound; an entry holding the empty text means the user switched that event off.
class SoundSettings {
public:
    SoundSettings() = default;

    // The stored id, or the event's default sound when none is stored.
    QString get(SoundEvent event) const;
    QString operator[](SoundEvent event) const { return get(event); }
    // Stores the empty text (off) or a built-in sound's id; any other text is replaced by
    // the event's default sound, so an unknown id never reaches the map.
    void set(SoundEvent event, const QString& name);

    // The "sounds" object; no value for a non-object. Missing, mistyped and unknown
    // members give the event's default; keys that name no event are dropped.
    static std::optional<SoundSettings> fromJson(const QJsonValue& value);
    // All five events, with their effective sound.
    QJsonObject toJson() const;

    // Compares the effective sound of every event.
    bool operator==(const SoundSettings& other) const;

private:
    std::map<SoundEvent, QString> m_names;
};

} // namespace vocapel
