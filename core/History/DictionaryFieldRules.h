#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace vocapel::DictionaryFieldRules {

// Why "dictionary.txt" cannot hold these fields so that they read back the same, or none.
// The file has one entry per line, its fields separated by "," and the misrecognised
// forms by "|", with no escape for either, and a line starting with "#" is a comment.
// `surface` and the forms are expected trimmed, as the file's reader trims them.
std::optional<QString> problem(
    const QString& surface, const QString& reading, const QStringList& wrongs);

} // namespace vocapel::DictionaryFieldRules
