#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

namespace vocapel {

// One entry of the personal dictionary. `id` identifies the entry in lists only (it is
// never written to the dictionary file), so every parse gives each entry a new one, and
// two entries read from the same line at different times compare unequal.
struct DictionaryEntry {
    QUuid id = newID();
    // The written form the user wants.
    QString surface;
    // How the word sounds; may be empty.
    QString reading;
    // Mis-hearings that are always replaced by `surface`.
    QStringList wrongs;

    bool operator==(const DictionaryEntry&) const = default;

    // A random (version 4) identity; cheaper than QUuid::createUuid, which asks the
    // system for fresh entropy on every call, as a parse makes one per line.
    static QUuid newID();
};

} // namespace vocapel
