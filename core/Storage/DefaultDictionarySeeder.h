#pragma once

#include "History/DictionaryEntry.h"
#include "Storage/DataStore.h"

#include <QList>
#include <QSettings>

// Puts the application's own name into the personal dictionary once per installation,
// so that it is spelled right from the first dictation.
namespace vocapel::DefaultDictionarySeeder {

// The user-defaults flag set once the seeding has run to its end.
inline constexpr const char* seededDefaultsKey = "hasSeededDefaultDictionary";

// The default entries (one: ボカペル), built once with fresh ids.
const QList<DictionaryEntry>& entries();

// Does nothing and returns false when the flag is already set. Otherwise puts the default
// entries whose surface the dictionary lacks at its top, writes it, sets the flag and
// returns true; a missing dictionary counts as empty. A dictionary file that exists but
// cannot be read, or is not UTF-8, is never overwritten: nothing happens, the flag stays
// unset and the result is false. A failed write throws (FileError) and leaves the flag
// unset, so the next launch tries again.
bool seedIfNeeded(DataStore& store, QSettings& defaults);

} // namespace vocapel::DefaultDictionarySeeder
