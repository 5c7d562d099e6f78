#pragma once

#include "Foundation/RawValueEnum.h"

namespace vocapel {

// The user's choice of key height; stored by its case name.
class KeyboardHeight {
public:
    enum Value { small, standard, large };

    constexpr KeyboardHeight(Value value = standard)
        : m_value(value)
    {
    }
    constexpr operator Value() const { return m_value; }

    double scale() const;
    // The base row height scaled, rounded to whole points with halves away from zero.
    double rowHeight(double base) const;

private:
    Value m_value;
};

template <> struct RawValues<KeyboardHeight> {
    static constexpr std::array<std::pair<KeyboardHeight, std::u16string_view>, 3> cases{{
        {KeyboardHeight::small, u"small"},
        {KeyboardHeight::standard, u"standard"},
        {KeyboardHeight::large, u"large"},
    }};
};

} // namespace vocapel
