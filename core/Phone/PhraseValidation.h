#pragma once

#include "Phone/PhraseList.h"

#include <exception>

namespace vocapel::PhraseValidation {

// Why a phrase or group was not saved. No message text: the screens word it.
class ValidationError : public std::exception {
public:
    enum Kind { emptyText, textTooLong, tooManyItems, tooManyGroups, emptyGroupName };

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
