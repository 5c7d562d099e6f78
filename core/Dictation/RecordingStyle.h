#pragma once

#include "Foundation/RawValueEnum.h"

namespace vocapel {

// How a recording hotkey works: press once to start and once more to stop, or record
// while the key is held. Stored by its raw value; unknown text gives no value.
enum class RecordingStyle { toggle, hold };

template <> struct RawValues<RecordingStyle> {
    static constexpr std::array<std::pair<RecordingStyle, std::u16string_view>, 2> cases{{
        {RecordingStyle::toggle, u"toggle"},
        {RecordingStyle::hold, u"hold"},
    }};
};

} // namespace vocapel
