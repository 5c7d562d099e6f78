#pragma once

#include "Foundation/RawValueEnum.h"

namespace vocapel {

// How strongly a dictation is reworked. Stored in the configuration as its raw text.
enum class DictateStyle { formal, light, verbatim };

template <> struct RawValues<DictateStyle> {
    static constexpr std::array<std::pair<DictateStyle, std::u16string_view>, 3> cases{{
        {DictateStyle::formal, u"formal"},
        {DictateStyle::light, u"light"},
        {DictateStyle::verbatim, u"verbatim"},
    }};
    static constexpr DictateStyle fallback = DictateStyle::formal;
};

// The display title ("整形", "軽めの整形", "そのまま").
QString title(DictateStyle style);

namespace DictateStyles {

inline constexpr std::array<DictateStyle, 3> allCases{
    DictateStyle::formal, DictateStyle::light, DictateStyle::verbatim};

// Exact, case-sensitive match of a raw text; other text gives no value.
inline std::optional<DictateStyle> fromString(const QString& raw)
{
    return vocapel::fromString<DictateStyle>(raw);
}
// Any text to a style: the matching case, otherwise formal.
inline DictateStyle normalized(const QString& raw)
{
    return vocapel::normalized<DictateStyle>(raw);
}

} // namespace DictateStyles

} // namespace vocapel
