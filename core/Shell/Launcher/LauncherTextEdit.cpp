#include "LauncherTextEdit.h"

#include "Shell/Launcher/LauncherEditor.h"
#include "Shell/Launcher/LauncherValidation.h"

#include <algorithm>

namespace vocapel {

std::optional<QString> LauncherTextEdit::validationMessage() const
{
    switch (field) {
    case Field::label:
        return std::nullopt;
    case Field::url:
        return LauncherValidation::url(value);
    case Field::phraseText:
        return LauncherValidation::phraseText(value);
    }
    return std::nullopt;
}

LauncherLayout LauncherTextEdit::applying(const LauncherLayout& layout) const
{
    if (field == Field::label)
        return LauncherEditor::setLabel(cardID, value, layout);
    const auto card = std::find_if(layout.cards.cbegin(), layout.cards.cend(),
        [&](const LauncherCard& c) { return c.id == cardID; });
    if (card == layout.cards.cend())
        return layout;
    LauncherCardParams params;
    if (card->params) {
        params = *card->params;
    } else if (field == Field::url) {
        params.url = QString();
    } else {
        params.text = QString();
        params.action = LauncherPhraseAction::copy;
    }
    if (field == Field::url)
        params.url = value;
    else
        params.text = value;
    return LauncherEditor::setParams(cardID, params, layout);
}

} // namespace vocapel
