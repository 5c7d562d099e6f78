#pragma once

#include "Phone/CustomKey.h"

#include <exception>

namespace vocapel::CustomKeyValidation {

// Why a custom key is not usable. No message text: the screens word it.
class ValidationError : public std::exception {
public:
    enum Kind { emptyValue, emptyDisplayText, emptyIcon };

    ValidationError(Kind kind)
        : m_kind(kind)
    {
    }
    Kind kind() const { return m_kind; }
    bool operator==(Kind kind) const { return m_kind == kind; }
    const char* what() const noexcept override;

private:
    Kind m_kind;
};

// Characters are grapheme clusters.
constexpr qsizetype maxValueLength = 64;
constexpr qsizetype maxDisplayTextLength = 6;
constexpr qsizetype maxIconTextLength = 4;

// The key with its face texts cut (and, when asked, its text value cut to 64 characters)
// and a custom slot outside 1...5 set to 1. Throws for an empty value, icon or face text.
CustomKey validate(const CustomKey& key, bool truncateValue);

} // namespace vocapel::CustomKeyValidation
