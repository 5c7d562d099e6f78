#pragma once

#include "Phone/Emoji/EmojiCatalog.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vocapel {

// Emoji for typed readings: an index from normalised Japanese names and keywords to emoji,
// with a small table of favourites that comes first.
struct EmojiSearch {
    // Normalised keyword to its emoji, in catalogue order (each item, then its variants).
    QHash<QString, QStringList> index;
    // Every item's and variant's emoji to its version; a later occurrence overwrites.
    QHash<QString, double> versions;

    // 19 normalised keywords to the one emoji each that a reading offers first.
    static const QHash<QString, QString>& priority();

    EmojiSearch() = default;
    EmojiSearch(
        const QList<EmojiCatalog::Item>& items, const QHash<QString, QStringList>& keywords);

    // A fresh search over the shared catalogue and the core library's "emoji_keywords_ja.json".
    static EmojiSearch load();
    // The keyword document: emoji to keyword lists; empty when it is not exactly that.
    static QHash<QString, QStringList> decodeKeywords(const QByteArray& bytes);

    // NFKC, lower case, katakana to hiragana (the prolonged sound mark kept), trimmed.
    static QString normalize(QStringView text);

    // At most `limit` distinct drawable emoji for the readings: the favourites of every
    // reading first, then the indexed emoji of every reading, by whole-key match.
    QStringList emojis(const QStringList& matching, double maxVersion, qsizetype limit) const;
};

} // namespace vocapel
