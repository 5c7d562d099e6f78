#include "Phone/CustomKeys/PhraseValidation.h"

#include "Foundation/TextSupport.h"

namespace vocapel::PhraseValidation {

const char* ValidationCases::name(Kind kind)
{
    switch (kind) {
    case emptyText:
        return "emptyText";
    case textTooLong:
        return "textTooLong";
    case tooManyItems:
        return "tooManyItems";
    case tooManyGroups:
        return "tooManyGroups";
    case emptyGroupName:
        return "emptyGroupName";
    }
    return "";
}

QString normalizedLabel(const QString& label, const QString& text)
{
    return TextSupport::prefixGraphemes(label.isEmpty() ? text : label, maxLabelLength);
}

PhraseItem validate(const PhraseItem& item)
{
    if (item.text.isEmpty())
        throw ValidationError(ValidationError::emptyText);
    if (TextSupport::graphemeCount(item.text) > maxTextLength)
        throw ValidationError(ValidationError::textTooLong);
    PhraseItem stored = item;
    stored.label = normalizedLabel(item.label, item.text);
    return stored;
}

PhraseList saving(const PhraseItem& item, const PhraseList& list)
{
    PhraseList copy = list;
    copy.saveItem(item);
    return copy;
}

PhraseList savingGroup(const PhraseGroup& group, const PhraseList& list)
{
    PhraseList copy = list;
    copy.saveGroup(group);
    return copy;
}

} // namespace vocapel::PhraseValidation
