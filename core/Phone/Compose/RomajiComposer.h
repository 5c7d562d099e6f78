#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace vocapel::RomajiComposer {

// The composing text carries the letters not converted yet as its trailing run of
// lower-case ASCII letters; nothing else is kept between calls.

// The composing text after one more typed character.
QString append(QStringView letter, QStringView text);
// A pending lone "n" settled to "ん".
QString finalize(QStringView text);
// The kana of the text: the head, plus "ん" for a pending lone "n"; other pending letters
// are left out.
QString reading(QStringView text);

// Romaji key to kana; no key is a proper prefix of another.
const QHash<QString, QString>& table();
// Every proper, non-empty prefix of a key: the letters that wait for more.
const QSet<QString>& prefixes();

} // namespace vocapel::RomajiComposer
