#pragma once

#include "Phone/Emoji/EmojiCatalog.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vocapel {

// How often and how lately each emoji was used, for the recents list. Entries rank by count,
// then by the later last use; nothing ages.
struct EmojiUsage {
    struct Entry {
        QString emoji;
        qint64 count = 0;
        // The caller's time stamp of the last use; only its order matters.
        double last = 0;

        bool operator==(const Entry&) const = default;
    };

    // No particular order is assumed.
    QList<Entry> entries;

    static constexpr qsizetype keepCount = 200;
    static constexpr qsizetype recentCount = 32;

    EmojiUsage() = default;
    explicit EmojiUsage(QList<Entry> entries)
        : entries(std::move(entries))
    {
    }

    // A new record with one more use of the emoji at `now`, ranked and cut to `keepCount`.
    // A count at the largest value stays there.
    EmojiUsage recording(const QString& emoji, double now) const;
    // The best-ranked emoji that the catalogue can show at `maxVersion`, at most `limit`.
    QStringList recent(qsizetype limit, double maxVersion, const EmojiCatalog& catalog) const;

    bool operator==(const EmojiUsage&) const = default;
};

// The stored recents: {"items":[{"c":3,"e":"👍","t":T}],"version":1}, keys sorted, compact.
namespace EmojiUsageCodec {

inline constexpr qint64 currentVersion = 1;

// Throws EncodingError when a time stamp is not a finite number, which JSON cannot hold.
QByteArray encode(const EmojiUsage& usage);
// Anything but such a document of version 1 gives an empty record.
EmojiUsage decode(const std::optional<QByteArray>& bytes);

} // namespace EmojiUsageCodec

} // namespace vocapel
