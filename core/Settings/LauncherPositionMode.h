#pragma once

#include "Foundation/RawValueEnum.h"

namespace vocapel {

// Where the launcher panel opens; stored by its raw value.
enum class LauncherPositionMode { screenCenter, remember };

template <> struct RawValues<LauncherPositionMode> {
    static constexpr std::array<std::pair<LauncherPositionMode, std::u16string_view>, 2> cases{{
        {LauncherPositionMode::screenCenter, u"screen_center"},
        {LauncherPositionMode::remember, u"remember"},
    }};
    static constexpr LauncherPositionMode fallback = LauncherPositionMode::screenCenter;
};

} // namespace vocapel
