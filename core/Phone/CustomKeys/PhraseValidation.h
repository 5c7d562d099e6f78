#pragma once

#include "Phone/CustomKeys/PhraseList.h"

#include "Foundation/CaseError.h"

namespace vocapel::PhraseValidation {

struct ValidationCases {
    enum Kind { emptyText, textTooLong, tooManyItems, tooManyGroups, emptyGroupName };
    static const char* name(Kind kind);
};

// Why a phrase or group was not saved.
using ValidationError = CaseError<ValidationCases>;

// Characters are grapheme clusters.
constexpr qsizetype maxTextLength = 2000;
constexpr qsizetype maxLabelLength = 12;
constexpr qsizetype maxGroupNameLength = 12;

// The phrase as it will be stored: its label normalised. Throws emptyText or textTooLong.
PhraseItem validate(const PhraseItem& item);
// The first 12 characters of the label, or of the text when the label is empty.
QString normalizedLabel(const QString& label, const QString& text);

// Copies of the list after the save; the list passed in stays as it is.
PhraseList saving(const PhraseItem& item, const PhraseList& list);
PhraseList savingGroup(const PhraseGroup& group, const PhraseList& list);

} // namespace vocapel::PhraseValidation
