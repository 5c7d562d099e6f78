#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace vocapel::FlickConfusions {

// Characters of neighbouring kana keys flicked in the same direction (the flick direction's
// raw value, 0 to 4); each unordered pair once. Another direction gives no pairs.
QList<std::pair<QString, QString>> pairs(int direction);
// Each key's centre character with the characters of its four flick directions.
QList<std::pair<QString, QStringList>> centerSlips();

} // namespace vocapel::FlickConfusions
