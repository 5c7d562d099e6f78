#pragma once

#include <QFont>
#include <QString>

namespace vocapel::TextWrapping {

// The width of the widest piece of `text` that wrapping never breaks (a word; in Japanese,
// mostly a single character), in `font`.
int widestWord(const QString& text, const QFont& font);

} // namespace vocapel::TextWrapping
