#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

namespace vocapel {

// Reads an unlocked item of the Secret Service straight over the session bus, with a plain
// session. libsecret's synchronous lookup keeps the D-Bus replies of every call it makes from
// a worker thread (about 1.3 KB each), and a dictation reads its key each time; this read
// keeps nothing. It only answers what it can tell for sure.
namespace SecretServiceReader {

struct Answer {
    enum class Kind {
        // The first unlocked item's secret is `secret`.
        found,
        // No item has these attributes.
        none,
        // Something else (a locked item, no service, an error): ask libsecret, which unlocks
        // and reports.
        undecided,
    };
    Kind kind = Kind::undecided;
    QByteArray secret;
};

Answer read(const QMap<QString, QString>& attributes);

} // namespace SecretServiceReader

} // namespace vocapel
