#include "Dictation/PromptBuilder.h"
#include "Foundation/FileError.h"
#include "Foundation/TextSupport.h"
#include "Storage/DataStore.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using namespace vocapel;

namespace {

class DataStoreDictionaryTest : public test::TempDataDir {
protected:
    DataStore& store()
    {
        if (!m_store)
            m_store = std::make_unique<DataStore>(dir(), nullptr);
        return *m_store;
    }

private:
    std::unique_ptr<DataStore> m_store;
};

struct Fields {
    QString surface;
    QString reading;
    QStringList wrongs;
    bool operator==(const Fields&) const = default;
};

QList<Fields> fieldsOf(const QList<DictionaryEntry>& entries)
{
    QList<Fields> out;
    for (const auto& e : entries)
        out.append({e.surface, e.reading, e.wrongs});
    return out;
}

TEST(DictionaryParsing, ReadsTolerantLines)
{
    const QString text = QStringLiteral("\uFEFF# header\r\n"
                                        "ボカペル,ぼかぺる,ぼかべる | ボカベル ||  \r\n"
                                        "  # indented comment,x\n"
                                        ",no surface\n"
                                        "\n"
                                        "単独\n"
                                        "四つ,よっつ,よつ,extra\n"
                                        "a\u3000,\u3000b\u2028c,d\n");
    const QList<Fields> expected{
        {"ボカペル", "ぼかぺる", {"ぼかべる", "ボカベル"}},
        {"単独", "", {}},
        {"四つ", "よっつ", {"よつ"}},
        {"a", "b", {}},
        {"c", "d", {}},
    };
    EXPECT_EQ(fieldsOf(DataStore::parseDictionary(text)), expected);
}

TEST(DictionaryParsing, EveryParseGivesNewIdentities)
{
    const auto first = DataStore::parseDictionary("語,ご\n");
    const auto second = DataStore::parseDictionary("語,ご\n");
    ASSERT_EQ(first.size(), 1);
    EXPECT_NE(first[0], second[0]);
    EXPECT_EQ(fieldsOf(first), fieldsOf(second));
}

TEST_F(DataStoreDictionaryTest, SavedDictionaryHasHeaderLinesAndRoundTrips)
{
    QList<DictionaryEntry> entries(3);
    entries[0].surface = "単独";
    entries[1].surface = "ボカペル";
    entries[1].reading = "ぼかぺる";
    entries[1].wrongs = QStringList{"ぼかべる", "ボカベル"};
    entries[2].surface = "#tag";
    store().saveDictionary(entries);

    const QString header = PromptBuilder::dictionaryHeader().trimmed();
    const QByteArray expected
        = (header + "\n単独,\nボカペル,ぼかぺる,ぼかべる|ボカベル\n#tag,\n").toUtf8();
    EXPECT_EQ(readFile("dictionary.txt"), expected);
    // A surface that begins with "#" reads back as a comment.
    EXPECT_EQ(fieldsOf(store().loadDictionary()), fieldsOf(entries.mid(0, 2)));

    store().saveDictionary({});
    EXPECT_EQ(readFile("dictionary.txt"), (header + "\n").toUtf8());
}

TEST_F(DataStoreDictionaryTest, UnreadableDictionaryIsEmpty)
{
    EXPECT_TRUE(store().loadDictionary().isEmpty());
    writeFile("dictionary.txt", "\x82\xa0,\x82\xa0\n");
    EXPECT_TRUE(store().loadDictionary().isEmpty());
}

DictionaryEntry entry(const QString& surface)
{
    DictionaryEntry made;
    made.surface = surface;
    return made;
}

QStringList surfaces(const QList<DictionaryEntry>& entries)
{
    QStringList out;
    for (const DictionaryEntry& e : entries)
        out.append(e.surface);
    return out;
}

TEST_F(DataStoreDictionaryTest, UpdateWritesWhatTheChangeReturnsAndNothingForNone)
{
    EXPECT_TRUE(store().updateDictionary([](const QList<DictionaryEntry>& existing) {
        EXPECT_TRUE(existing.isEmpty());
        return std::optional(QList<DictionaryEntry>{entry("一")});
    }));
    const QByteArray written = readFile("dictionary.txt");

    EXPECT_FALSE(store().updateDictionary([](const QList<DictionaryEntry>& existing) {
        EXPECT_EQ(surfaces(existing), QStringList{"一"});
        return std::optional<QList<DictionaryEntry>>();
    }));
    EXPECT_EQ(readFile("dictionary.txt"), written);
}

TEST_F(DataStoreDictionaryTest, UpdateRefusesADictionaryItCannotRead)
{
    const QByteArray shiftJis = "\x82\xa0,\x82\xa0\n";
    writeFile("dictionary.txt", shiftJis);
    bool called = false;
    try {
        store().updateDictionary([&](const QList<DictionaryEntry>&) {
            called = true;
            return std::optional(QList<DictionaryEntry>{});
        });
        ADD_FAILURE() << "an unreadable dictionary was accepted";
    } catch (const FileError& error) {
        EXPECT_EQ(error.kind(), FileError::Kind::readFailed);
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(readFile("dictionary.txt"), shiftJis);
}

TEST_F(DataStoreDictionaryTest, AnUpdateStartedDuringAnotherSeesItsEntry)
{
    // The first change holds on until the second update has been called: the second must
    // read the first one's result, not the file as it was before.
    std::atomic<bool> secondCalled = false;
    std::promise<void> firstInside;
    std::thread first([&] {
        store().updateDictionary([&](const QList<DictionaryEntry>& existing) {
            firstInside.set_value();
            while (!secondCalled)
                std::this_thread::yield();
            return std::optional(existing + QList<DictionaryEntry>{entry("先")});
        });
    });
    firstInside.get_future().wait();
    std::thread second([&] {
        secondCalled = true;
        store().updateDictionary([](const QList<DictionaryEntry>& existing) {
            return std::optional(existing + QList<DictionaryEntry>{entry("後")});
        });
    });
    first.join();
    second.join();
    EXPECT_EQ(surfaces(store().loadDictionary()), (QStringList{"先", "後"}));
}

QString pair(const QString& original, const QString& corrected)
{
    return QStringLiteral("\n----\n【話したまま】\n") + original + QStringLiteral("\n【整形後】\n")
        + corrected + QStringLiteral("\n");
}

TEST(ExamplesParsing, FiltersPairsThatGrewTooMuch)
{
    struct Case {
        QString original;
        int correctedLength;
        bool kept;
    };
    const Case cases[] = {
        {QStringLiteral("あいうえお かきくけこ"), 55, true},
        {QStringLiteral("あいうえお かきくけこ"), 56, false},
        {QString(), 40, true},
        {QString(), 41, false},
        {QStringLiteral("🇯🇵🇯🇵"), 43, true}, // two clusters: limit 43
        {QStringLiteral("🇯🇵🇯🇵"), 44, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.correctedLength);
        const QString text = pair(c.original, QString(c.correctedLength, QChar(u'字')));
        EXPECT_EQ(DataStore::parseExamples(text, 6, 8000).isEmpty(), !c.kept);
    }
}

TEST(ExamplesParsing, KeepsTheNewestPairsInFileOrder)
{
    QString text = PromptBuilder::examplesHeader();
    for (int i = 1; i <= 7; ++i)
        text += pair(QStringLiteral("元%1").arg(i), QStringLiteral("後%1").arg(i));
    const QString parsed = DataStore::parseExamples(text, 6, 8000);
    QStringList expected;
    for (int i = 2; i <= 7; ++i)
        expected.append(QStringLiteral("【話したまま】\n元%1\n【整形後】\n後%1").arg(i));
    EXPECT_EQ(parsed, expected.join(QStringLiteral("\n----\n")));
    EXPECT_TRUE(DataStore::parseExamples(PromptBuilder::examplesHeader(), 6, 8000).isEmpty());
}

TEST(ExamplesParsing, AcceptsHandWrittenBlocksAndSplitsLikeAForwardScan)
{
    struct Case {
        const char* name;
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {"free text between separators", "----\nメモ書き\n----\n", "メモ書き"},
        {"corrected marker only before", "----\n【整形後】\nx\n【話したまま】\ny",
            "【整形後】\nx\n【話したまま】\ny"},
        {"separator inside comment does not split", "# a ---- b\nA----B", "A\n----\nB"},
        {"five dashes split at the first four", "A-----B", "A\n----\n-B"},
        {"CR LF file", "----\r\n【話したまま】\r\nあ\r\n【整形後】\r\nい\r\n",
            "【話したまま】\n\nあ\n\n【整形後】\n\nい"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataStore::parseExamples(c.text, 6, 8000), c.expected);
    }
}

TEST(ExamplesParsing, CutsToTheCharacterBudgetInClusters)
{
    const QString text = pair(QString(6000, QChar(u'a')), QString(1, QChar(u'b')))
        + pair(QString(3000, QChar(u'c')), QStringLiteral("か\u3099").repeated(10));
    const QString parsed = DataStore::parseExamples(text, 6, 8000);
    EXPECT_EQ(TextSupport::graphemeCount(parsed), 8000);
    // 16 clusters before the corrected text: a budget of 17 keeps one whole "が".
    const QString small = DataStore::parseExamples(pair("x", "か\u3099か\u3099"), 6, 17);
    EXPECT_TRUE(small.endsWith(QStringLiteral("】\nか\u3099"))) << small.toStdString();
}

TEST_F(DataStoreDictionaryTest, AppendExampleCreatesTheFileWithItsHeader)
{
    store().appendExample(QStringLiteral("  えーと明日  \n"), QStringLiteral("\u3000明日。"));
    store().appendExample(QStringLiteral("二"), QStringLiteral("２"));
    const QString expected
        = PromptBuilder::examplesHeader() + pair("えーと明日", "明日。") + pair("二", "２");
    EXPECT_EQ(readFile("examples.txt"), expected.toUtf8());
    EXPECT_EQ(store().loadExamples(6, 8000),
        QStringLiteral("【話したまま】\nえーと明日\n【整形後】\n明日。\n----"
                       "\n【話したまま】\n二\n【整形後】\n２"));
}

} // namespace
