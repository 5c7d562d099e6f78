#pragma once

#include <QString>
#include <array>
#include <optional>

namespace vocapel {

// How strongly a dictation is reworked. Stored in the configuration as its raw text.
enum class DictateStyle { formal, light, verbatim };

// The raw text stored in the configuration ("formal", "light", "verbatim").
QString toString(DictateStyle style);
// The display title ("整形", "軽めの整形", "そのまま").
QString title(DictateStyle style);

namespace DictateStyles {

inline constexpr std::array<DictateStyle, 3> allCases{
    DictateStyle::formal, DictateStyle::light, DictateStyle::verbatim};

// Exact, case-sensitive match of a raw text; other text gives no value.
std::optional<DictateStyle> fromString(const QString& raw);
// Any text to a style: the matching case, otherwise formal.
DictateStyle normalized(const QString& raw);

} // namespace DictateStyles

} // namespace vocapel
