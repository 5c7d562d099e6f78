#include "Storage/DefaultDictionarySeeder.h"
#include "Foundation/FileError.h"

#include "support/TempDataDir.h"

#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace vocapel;

namespace {

struct Line {
    QString surface;
    QString reading;
    QStringList wrongs;
    bool operator==(const Line&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line)
{
    return out << line.surface.toStdString() << "," << line.reading.toStdString() << ","
               << line.wrongs.join(QLatin1Char('|')).toStdString();
}

const Line defaultLine{QStringLiteral("ボカペル"), QStringLiteral("ぼかぺる"),
    {QStringLiteral("ヴォカペル"), QStringLiteral("ぼかぺる")}};

class DefaultDictionarySeederTest : public test::TempDataDir {
protected:
    void SetUp() override
    {
        TempDataDir::SetUp();
        m_store = std::make_unique<DataStore>(path(QStringLiteral("data")), nullptr);
        m_defaults = std::make_unique<QSettings>(
            path(QStringLiteral("defaults.ini")), QSettings::IniFormat);
    }

    QList<Line> dictionary() const
    {
        QList<Line> lines;
        for (const DictionaryEntry& entry : m_store->loadDictionary())
            lines.append({entry.surface, entry.reading, entry.wrongs});
        return lines;
    }
    bool flag() const
    {
        return m_defaults->value(QStringLiteral("hasSeededDefaultDictionary")).toBool();
    }
    QString dictionaryName() const { return QStringLiteral("data/dictionary.txt"); }

    std::unique_ptr<DataStore> m_store;
    std::unique_ptr<QSettings> m_defaults;
};

TEST_F(DefaultDictionarySeederTest, FirstLaunchWithoutADictionaryWritesTheDefaultEntryAlone)
{
    EXPECT_TRUE(DefaultDictionarySeeder::seedIfNeeded(*m_store, *m_defaults));

    EXPECT_EQ(dictionary(), QList<Line>{defaultLine});
    EXPECT_TRUE(flag());
    // The flag is on disk, not only in this object.
    EXPECT_TRUE(QSettings(path(QStringLiteral("defaults.ini")), QSettings::IniFormat)
                    .value(QStringLiteral("hasSeededDefaultDictionary"))
                    .toBool());
}

TEST_F(DefaultDictionarySeederTest, TheDefaultEntryGoesAboveTheUserEntries)
{
    writeFile(
        dictionaryName(), "# mine\n東京タワー,とうきょうたわー,東京たわー\n議事録,ぎじろく\n");

    EXPECT_TRUE(DefaultDictionarySeeder::seedIfNeeded(*m_store, *m_defaults));

    EXPECT_EQ(dictionary(),
        (QList<Line>{defaultLine,
            {QStringLiteral("東京タワー"), QStringLiteral("とうきょうたわー"),
                {QStringLiteral("東京たわー")}},
            {QStringLiteral("議事録"), QStringLiteral("ぎじろく"), {}}}));
}

TEST_F(DefaultDictionarySeederTest, AnEntryWithTheSameSurfaceLeavesTheFileAsItIs)
{
    const QByteArray mine = "議事録,ぎじろく\n  ボカペル , ,ぼかぺる\n";
    writeFile(dictionaryName(), mine);

    EXPECT_TRUE(DefaultDictionarySeeder::seedIfNeeded(*m_store, *m_defaults));

    EXPECT_EQ(readFile(dictionaryName()), mine);
    EXPECT_TRUE(flag());
}

TEST_F(DefaultDictionarySeederTest, OnceTheFlagIsSetTheEntryIsNeverAddedAgain)
{
    ASSERT_TRUE(DefaultDictionarySeeder::seedIfNeeded(*m_store, *m_defaults));
    // The user deletes the entry.
    writeFile(dictionaryName(), "議事録,ぎじろく\n");

    EXPECT_FALSE(DefaultDictionarySeeder::seedIfNeeded(*m_store, *m_defaults));
    EXPECT_EQ(readFile(dictionaryName()), QByteArray("議事録,ぎじろく\n"));
}

TEST_F(DefaultDictionarySeederTest, AFailedWriteLeavesTheFlagUnsetSoTheNextLaunchRetries)
{
    // The store's folder vanishes after the store was opened: the write cannot happen.
    ASSERT_TRUE(QDir(path(QStringLiteral("data"))).removeRecursively());

    EXPECT_THROW(DefaultDictionarySeeder::seedIfNeeded(*m_store, *m_defaults), FileError);
    EXPECT_FALSE(flag());

    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("data"))));
    EXPECT_TRUE(DefaultDictionarySeeder::seedIfNeeded(*m_store, *m_defaults));
    EXPECT_EQ(dictionary(), QList<Line>{defaultLine});
}

TEST_F(DefaultDictionarySeederTest, ADictionaryThatIsNotUtf8IsNeverOverwritten)
{
    const QByteArray shiftJis = "\x93\x8c\x8b\x9e,\x82\xc6\x82\xa4\n";
    writeFile(dictionaryName(), shiftJis);

    EXPECT_FALSE(DefaultDictionarySeeder::seedIfNeeded(*m_store, *m_defaults));

    EXPECT_EQ(readFile(dictionaryName()), shiftJis);
    EXPECT_FALSE(flag());
}

TEST_F(DefaultDictionarySeederTest, AnEntrySavedWhileSeedingIsKept)
{
    // The user adds entries on another thread while the seeder runs, round after round:
    // neither the seeder's entry nor any of the user's may be lost.
    for (int round = 0; round < 100; ++round) {
        m_defaults->remove(QStringLiteral("hasSeededDefaultDictionary"));
        m_store->saveDictionary({});
        const QString own = QStringLiteral("利用者%1").arg(round);
        std::atomic<bool> go = false;
        std::thread user([&] {
            while (!go)
                std::this_thread::yield();
            m_store->updateDictionary([&](const QList<DictionaryEntry>& existing) {
                DictionaryEntry added;
                added.surface = own;
                return std::optional(existing + QList<DictionaryEntry>{added});
            });
        });
        go = true;
        ASSERT_TRUE(DefaultDictionarySeeder::seedIfNeeded(*m_store, *m_defaults));
        user.join();
        QStringList surfaces;
        for (const Line& line : dictionary())
            surfaces.append(line.surface);
        ASSERT_TRUE(surfaces.contains(own)) << "round " << round;
        ASSERT_TRUE(surfaces.contains(defaultLine.surface)) << "round " << round;
    }
}

} // namespace
