#pragma once

#include "Models/RawValueEnum.h"

namespace vocapel {

// The writing style of a dictation; stored by its raw value.
enum class DictateStyle { formal, light, verbatim };

template <> struct RawValues<DictateStyle> {
    static constexpr std::array<std::pair<DictateStyle, std::u16string_view>, 3> cases{{
        {DictateStyle::formal, u"formal"},
        {DictateStyle::light, u"light"},
        {DictateStyle::verbatim, u"verbatim"},
    }};
    static constexpr DictateStyle fallback = DictateStyle::formal;
};

// The label of the style picker's segment.
QString title(DictateStyle style);

} // namespace vocapel
