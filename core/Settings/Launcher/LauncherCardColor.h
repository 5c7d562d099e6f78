#pragma once

#include "Foundation/RawValueEnum.h"

namespace vocapel {

// The colour of a launcher card; stored by its raw value. Any other text, or none, reads
// as gray (normalized).
enum class LauncherCardColor { coral, blue, green, yellow, purple, gray };

template <> struct RawValues<LauncherCardColor> {
    static constexpr std::array<std::pair<LauncherCardColor, std::u16string_view>, 6> cases{{
        {LauncherCardColor::coral, u"coral"},
        {LauncherCardColor::blue, u"blue"},
        {LauncherCardColor::green, u"green"},
        {LauncherCardColor::yellow, u"yellow"},
        {LauncherCardColor::purple, u"purple"},
        {LauncherCardColor::gray, u"gray"},
    }};
    static constexpr LauncherCardColor fallback = LauncherCardColor::gray;
};

} // namespace vocapel
