#pragma once

#include "Foundation/RawValueEnum.h"

namespace vocapel {

// The format of a screenshot saved on the Desktop; stored by its raw value.
enum class ScreenshotFormat { png, jpeg };

template <> struct RawValues<ScreenshotFormat> {
    static constexpr std::array<std::pair<ScreenshotFormat, std::u16string_view>, 2> cases{{
        {ScreenshotFormat::png, u"png"},
        {ScreenshotFormat::jpeg, u"jpeg"},
    }};
    static constexpr ScreenshotFormat fallback = ScreenshotFormat::png;
};

// "png" or "jpg".
QString fileExtension(ScreenshotFormat format);

} // namespace vocapel
