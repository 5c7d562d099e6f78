#pragma once

#include "Foundation/RawValueEnum.h"

namespace vocapel {

// Light or dark windows, or whatever the desktop uses; stored by its raw value.
enum class AppearanceMode { system, light, dark };

template <> struct RawValues<AppearanceMode> {
    static constexpr std::array<std::pair<AppearanceMode, std::u16string_view>, 3> cases{{
        {AppearanceMode::system, u"system"},
        {AppearanceMode::light, u"light"},
        {AppearanceMode::dark, u"dark"},
    }};
    static constexpr AppearanceMode fallback = AppearanceMode::system;
};

} // namespace vocapel
