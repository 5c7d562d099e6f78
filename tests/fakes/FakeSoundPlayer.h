#pragma once

#include "Audio/SoundPlaying.h"

#include <QList>
#include <QMap>

namespace vocapel::test {

// Plays nothing; remembers every event, answering each with a length set per event, and
// every preview with its sound and volume.
class FakeSoundPlayer final : public SoundPlaying {
public:
    double play(SoundEvent event) override
    {
        played.append(event);
        return lengths.value(event, 0);
    }
    void preview(const QString& name, double volume) override { previews.append({name, volume}); }

    struct Preview {
        QString name;
        double volume = 0;
        bool operator==(const Preview&) const = default;
    };

    QMap<SoundEvent, double> lengths;
    QList<SoundEvent> played;
    QList<Preview> previews;
};

} // namespace vocapel::test
