#include "DefaultDictionarySeeder.h"

#include "Foundation/FileError.h"

#include <QSet>

namespace vocapel::DefaultDictionarySeeder {

const QList<DictionaryEntry>& entries()
{
    static const QList<DictionaryEntry> list{
        {QUuid::createUuid(), QStringLiteral("ボカペル"), QStringLiteral("ぼかぺる"),
            {QStringLiteral("ヴォカペル"), QStringLiteral("ぼかぺる")}},
    };
    return list;
}

bool seedIfNeeded(DataStore& store, QSettings& defaults)
{
    if (defaults.value(QLatin1String(seededDefaultsKey), false).toBool())
        return false;

    try {
        store.updateDictionary(
            [](const QList<DictionaryEntry>& existing) -> std::optional<QList<DictionaryEntry>> {
                QSet<QString> surfaces;
                for (const DictionaryEntry& entry : existing)
                    surfaces.insert(entry.surface);
                QList<DictionaryEntry> missing;
                for (const DictionaryEntry& entry : entries()) {
                    if (!surfaces.contains(entry.surface))
                        missing.append(entry);
                }
                if (missing.isEmpty())
                    return std::nullopt;
                // The default entry goes to the top, ahead of the user's own entries.
                return missing + existing;
            });
    } catch (const FileError& error) {
        // A dictionary that is there but cannot be read as UTF-8 is still the user's:
        // leave it alone and try again at the next launch. A failed write is the caller's.
        if (error.kind() != FileError::Kind::readFailed)
            throw;
        return false;
    }

    defaults.setValue(QLatin1String(seededDefaultsKey), true);
    defaults.sync();
    return true;
}

} // namespace vocapel::DefaultDictionarySeeder
