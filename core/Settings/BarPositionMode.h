#pragma once

#include "Foundation/RawValueEnum.h"

namespace vocapel {

// Where the floating status bar appears; stored by its raw value.
enum class BarPositionMode { remember, bottomCenter };

template <> struct RawValues<BarPositionMode> {
    static constexpr std::array<std::pair<BarPositionMode, std::u16string_view>, 2> cases{{
        {BarPositionMode::remember, u"remember"},
        {BarPositionMode::bottomCenter, u"bottom_center"},
    }};
    static constexpr BarPositionMode fallback = BarPositionMode::remember;
};

} // namespace vocapel
