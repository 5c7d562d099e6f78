#pragma once

#include "History/DictionaryEntry.h"

#include <QList>
#include <QString>

namespace vocapel::ConvertPromptBuilder {

// Characters of the preceding text that the prompt carries.
inline constexpr int contextCharacters = 200;

// The prompt that asks a text-generation model to convert the reading into ordinary
// Japanese writing. It carries the user's text: never log it.
QString build(
    const QString& reading, const QString& context, const QList<DictionaryEntry>& dictionary);

} // namespace vocapel::ConvertPromptBuilder
