#pragma once

#include "Foundation/RawValueEnum.h"

namespace vocapel {

// The moments that can play a sound. The raw value is the event's key in the
// configuration's "sounds" and "sound_volumes" objects.
enum class SoundEvent { recordStart, recordStop, done, screenshot, error };

template <> struct RawValues<SoundEvent> {
    static constexpr std::array<std::pair<SoundEvent, std::u16string_view>, 5> cases{{
        {SoundEvent::recordStart, u"record_start"},
        {SoundEvent::recordStop, u"record_stop"},
        {SoundEvent::done, u"done"},
        {SoundEvent::screenshot, u"screenshot"},
        {SoundEvent::error, u"error"},
    }};
};

// The label on the settings page.
QString title(SoundEvent event);
// The sound id an event plays when the user chose nothing; empty means silence.
QString defaultName(SoundEvent event);

} // namespace vocapel
