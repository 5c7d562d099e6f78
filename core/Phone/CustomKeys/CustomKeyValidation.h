#pragma once

#include "Phone/CustomKeys/CustomKey.h"

#include "Foundation/CaseError.h"

namespace vocapel::CustomKeyValidation {

struct ValidationCases {
    enum Kind { emptyValue, emptyDisplayText, emptyIcon };
    static const char* name(Kind kind);
};

// Why a custom key is not usable.
using ValidationError = CaseError<ValidationCases>;

// Characters are grapheme clusters.
constexpr qsizetype maxValueLength = 64;
constexpr qsizetype maxDisplayTextLength = 6;
constexpr qsizetype maxIconTextLength = 4;

// The key with its face texts cut (and, when asked, its text value cut to 64 characters)
// and a custom slot outside 1...5 set to 1. Throws for an empty value, icon or face text.
CustomKey validate(const CustomKey& key, bool truncateValue);

} // namespace vocapel::CustomKeyValidation
