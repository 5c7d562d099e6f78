#pragma once

#include "Settings/SoundEvent.h"

#include <QString>

namespace vocapel {

// The program's sounds.
class SoundPlaying {
public:
    virtual ~SoundPlaying() = default;
    // Plays the event's configured sound at its volume and returns its length in seconds;
    // 0 when nothing plays.
    virtual double play(SoundEvent event) = 0;
    // Plays a named sound at a volume.
    virtual void preview(const QString& name, double volume) = 0;
};

} // namespace vocapel
