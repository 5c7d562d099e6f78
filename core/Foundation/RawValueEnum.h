#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace vocapel {

// Enumerations stored as text. Each such enumeration specialises RawValues<E> with
//   static constexpr std::array<std::pair<E, std::u16string_view>, N> cases;  // in order
//   static constexpr E fallback;  // only for enumerations that normalise unknown text
// and gets toString, fromString (exact, case-sensitive), normalized and allCases.
template <typename E> struct RawValues;

template <typename E> QString toString(E value)
{
    for (const auto& [item, raw] : RawValues<E>::cases) {
        if (item == value)
            return QString::fromUtf16(raw.data(), qsizetype(raw.size()));
    }
    return {};
}

template <typename E> std::optional<E> fromString(QStringView text)
{
    for (const auto& [item, raw] : RawValues<E>::cases) {
        if (text == QStringView(raw.data(), qsizetype(raw.size())))
            return item;
    }
    return std::nullopt;
}

// The case whose raw value the text is, otherwise the enumeration's fallback.
template <typename E> E normalized(QStringView text)
{
    return fromString<E>(text).value_or(RawValues<E>::fallback);
}

template <typename E> QList<E> allCases()
{
    QList<E> all;
    for (const auto& entry : RawValues<E>::cases)
        all.append(entry.first);
    return all;
}

} // namespace vocapel
