#include "DefaultDictionarySeeder.h"

#include "Util/FileSupport.h"

#include <QFileInfo>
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

    QList<DictionaryEntry> existing;
    {
        std::lock_guard guard(store.lock());
        const QString path = store.filePath(QStringLiteral("dictionary.txt"));
        const std::optional<QString> text = FileSupport::readUtf8(path);
        // A dictionary that is there but cannot be read as UTF-8 is still the user's:
        // writing the default entry would replace it. Leave it alone and try again at the
        // next launch.
        if (!text && QFileInfo::exists(path))
            return false;
        if (text)
            existing = DataStore::parseDictionary(*text);
    }

    QSet<QString> surfaces;
    for (const DictionaryEntry& entry : existing)
        surfaces.insert(entry.surface);
    QList<DictionaryEntry> missing;
    for (const DictionaryEntry& entry : entries()) {
        if (!surfaces.contains(entry.surface))
            missing.append(entry);
    }

    if (!missing.isEmpty()) {
        // The default entry goes to the top, ahead of the user's own entries.
        QList<DictionaryEntry> list = missing + existing;
        std::lock_guard guard(store.lock());
        store.saveDictionaryUnlocked(list);
    }

    defaults.setValue(QLatin1String(seededDefaultsKey), true);
    defaults.sync();
    return true;
}

} // namespace vocapel::DefaultDictionarySeeder
