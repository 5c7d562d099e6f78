#pragma once

#include "Phone/Keyboard/FlickDirection.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vocapel {

// What the kana twelve-key keys type for each flick direction.
namespace FlickTable {

// The punctuation key; the landscape layout names the same key by its comma alone.
inline constexpr const char16_t* punctuationKey = u"、。?!";
inline constexpr const char16_t* commaKey = u"、";
// The ゛゜小 key, which types nothing by itself.
inline constexpr const char16_t* modifierKey = u"゛゜小";

bool isPunctuationKey(QStringView key);
// Key text to the texts of centre, left, up, right and down (the direction's raw value).
const QHash<QString, QStringList>& rows();
// The twelve keys of the kana layer in layout order, the modifier key last.
const QStringList& keys();
// The configured comma and period take the punctuation key's centre and left.
std::optional<QString> character(
    QStringView key, FlickDirection direction, const QString& comma, const QString& period);

} // namespace FlickTable

// What the alphabet twelve-key keys type (lower case; shift states make upper case).
namespace AlphaFlickTable {

const QStringList& keys();
std::optional<QString> character(QStringView key, FlickDirection direction);
// The character after `after` in the key's tap cycle, upper-cased when shifted.
std::optional<QString> next(QStringView after, QStringView key, bool shifted);

} // namespace AlphaFlickTable

namespace SymbolTable {

// Four rows of symbol keys, one text per key.
const QList<QStringList>& rows();

} // namespace SymbolTable

} // namespace vocapel
