#pragma once

#include "Audio/SoundPlaying.h"

#include <QList>
#include <QMap>

namespace vocapel::test {

// Plays nothing; remembers every event and answers each with a length set per event.
class FakeSoundPlayer final : public SoundPlaying {
public:
    double play(SoundEvent event) override
    {
        played.append(event);
        return lengths.value(event, 0);
    }
    void preview(const QString&, double) override { }

    QMap<SoundEvent, double> lengths;
    QList<SoundEvent> played;
};

} // namespace vocapel::test
