#pragma once

#include <QFont>
#include <QString>

namespace vocapel::TextWrapping {

// The width of the widest piece of `text` that wrapping never breaks (a word; in Japanese,
// mostly a single character), in `font`.
int widestWord(const QString& text, const QFont& font);

// The narrowest column a paragraph in `font` keeps beside other controls before they go below
// it: about fourteen full-width characters, so that it does not read one word a line.
int narrowestColumn(const QFont& font);

} // namespace vocapel::TextWrapping
