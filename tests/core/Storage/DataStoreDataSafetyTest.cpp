#include "Dictation/PromptBuilder.h"
#include "Foundation/FileError.h"
#include "Foundation/FileSupport.h"
#include "Guidance/GeminiOutcomeHistory.h"
#include "Reports/RunningMarker.h"
#include "Storage/DataStore.h"
#include "support/SmallDisk.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <functional>
#include <gtest/gtest.h>
#include <map>

using namespace vocapel;

namespace {

const QDateTime firstDay(QDate(2026, 3, 1), QTime(9, 0));

void addRecord(DataStore& store, int n, const QString& text,
    const std::optional<QString>& audio = std::nullopt)
{
    HistoryRecord record;
    record.ts = DataStore::historyTimestamp(firstDay.addSecs(n));
    record.text = text;
    record.dur = 1.0;
    record.elapsed = 0.5;
    record.mode = QStringLiteral("dictate");
    record.audio = audio;
    store.addHistory(record);
}

QList<DictionaryEntry> dictionary(int count)
{
    QList<DictionaryEntry> entries;
    for (int n = 0; n < count; ++n) {
        DictionaryEntry entry;
        entry.surface = QStringLiteral("単語%1").arg(n);
        entry.reading = QStringLiteral("たんご");
        entries.append(entry);
    }
    return entries;
}

// Every file below `folder` with its bytes.
std::map<QString, QByteArray> snapshot(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile reader(file);
        EXPECT_TRUE(reader.open(QIODevice::ReadOnly)) << file.toStdString();
        files[QDir(folder).relativeFilePath(file)] = reader.readAll();
    }
    return files;
}

// The store lives on a small file system that each test fills.
class DataStoreFullDiskTest : public test::TempDataDir {
protected:
    void SetUp() override
    {
        TempDataDir::SetUp();
        m_disk = std::make_unique<test::SmallDisk>(path("disk"));
        if (!m_disk->active())
            GTEST_SKIP() << "mounting a small file system needs root (as on CI)";
        m_store = std::make_unique<DataStore>(dataDir(), nullptr);
    }
    void TearDown() override
    {
        m_store.reset();
        m_disk.reset();
    }

    QString dataDir() const { return path("disk/data"); }
    QString dataFile(const QString& name) const { return dataDir() + QLatin1Char('/') + name; }
    QByteArray readData(const QString& name) const { return readFile("disk/data/" + name); }
    DataStore& store() { return *m_store; }
    test::SmallDisk& disk() { return *m_disk; }

    // Expects the store's error: the file could not be saved for want of room.
    static void expectWriteFailure(const std::function<void()>& action)
    {
        try {
            action();
            ADD_FAILURE() << "no error on a full disk";
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), FileError::Kind::writeFailed);
            EXPECT_TRUE(error.description().contains(QStringLiteral("保存できませんでした")))
                << error.what();
            EXPECT_TRUE(error.description().contains(QStringLiteral("ディスクの空き容量")))
                << error.what();
        }
    }

private:
    std::unique_ptr<test::SmallDisk> m_disk;
    std::unique_ptr<DataStore> m_store;
};

TEST_F(DataStoreFullDiskTest, WholeFileSavesThrowAndKeepEveryPreviousByte)
{
    AppConfig config = AppConfig::defaults();
    config.inputDevice = QStringLiteral("マイク1");
    store().saveConfig(config);
    store().saveDictionary(dictionary(2));
    store().addUsage(3.0, firstDay, ModelProvider::gemini);
    addRecord(store(), 0, QStringLiteral("最初"), QStringLiteral("rec_0.m4a"));
    addRecord(store(), 1, QStringLiteral("二番目"));
    store().saveRecording("RIFF", QStringLiteral("2026-03-01 09:00:00"), QByteArray("M4A"));

    struct Case {
        const char* name;
        std::function<void(DataStore&)> save;
    };
    const Case cases[] = {
        {"config",
            [](DataStore& s) {
                AppConfig changed = s.loadConfig();
                changed.inputDevice = QStringLiteral("マイク2");
                s.saveConfig(changed);
            }},
        {"dictionary", [](DataStore& s) { s.saveDictionary(dictionary(5)); }},
        {"usage",
            [](DataStore& s) { s.addUsage(1.5, firstDay.addDays(1), ModelProvider::gemini); }},
        {"history update",
            [](DataStore& s) { s.updateHistory(QStringLiteral("2026-03-01 09:00:00"), "変更"); }},
        {"history replace",
            [](DataStore& s) {
                s.replaceHistory(
                    HistoryRecord{QStringLiteral("2026-03-01 09:00:01"), 2, 2, "置換"});
            }},
        {"recording",
            [](DataStore& s) {
                s.saveRecording("RIFF", QStringLiteral("2026-03-01 09:00:05"), QByteArray("M4A"));
            }},
        {"recording kept as WAV",
            [](DataStore& s) { s.saveRecording("RIFF", QStringLiteral("2026-03-01 09:00:06")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = snapshot(dataDir());
        disk().fill();
        expectWriteFailure([&] { c.save(store()); });
        EXPECT_EQ(snapshot(dataDir()), before);
        disk().release();
        // With room again the same save goes through: the disk was the only reason.
        EXPECT_NO_THROW(c.save(store()));
    }
    EXPECT_EQ(store().loadConfig().inputDevice, QStringLiteral("マイク2"));
    EXPECT_EQ(store().loadDictionary().size(), 5);
    EXPECT_EQ(store().loadHistory(300).size(), 2);
}

TEST_F(DataStoreFullDiskTest, FailedAppendThrowsAndCostsOnlyItsOwnRecord)
{
    addRecord(store(), 0, QStringLiteral("最初"));
    addRecord(store(), 1, QStringLiteral("二番目"));
    const qint64 before = readData("history.jsonl").size();

    disk().fill();
    // Longer than the room left in the file's last block: part of it is written.
    expectWriteFailure([&] { addRecord(store(), 2, QString(3000, QChar(u'長'))); });
    ASSERT_GT(readData("history.jsonl").size(), before) << "the append was not cut short";
    disk().release();

    addRecord(store(), 3, QStringLiteral("空きができた後"));
    const QList<HistoryRecord> loaded = store().loadHistory(300);
    ASSERT_EQ(loaded.size(), 3);
    EXPECT_EQ(loaded[0].text, QStringLiteral("空きができた後"));
    EXPECT_EQ(loaded[1].text, QStringLiteral("二番目"));
    EXPECT_EQ(loaded[2].text, QStringLiteral("最初"));
}

TEST_F(DataStoreFullDiskTest, FailedExampleAppendThrowsAndLeavesNoHeaderlessFile)
{
    disk().fill();
    expectWriteFailure([&] { store().appendExample("話した", "直した"); });
    EXPECT_FALSE(QFile::exists(dataFile("examples.txt")));
    disk().release();

    store().appendExample("最初に話した", "最初に直した");
    disk().fill();
    expectWriteFailure([&] { store().appendExample(QString(3000, QChar(u'話')), "直した"); });
    disk().release();
    store().appendExample("次に話した", "次に直した");
    const QString examples = store().loadExamples(10, 100000);
    EXPECT_TRUE(examples.contains(QStringLiteral("最初に直した"))) << examples.toStdString();
    EXPECT_TRUE(examples.contains(QStringLiteral("次に直した"))) << examples.toStdString();
    EXPECT_TRUE(readData("examples.txt").startsWith(PromptBuilder::examplesHeader().toUtf8()));
}

TEST_F(DataStoreFullDiskTest, FailedTrimKeepsTheHistoryAndEveryRecording)
{
    store().saveRecording("RIFF", QStringLiteral("2026-03-01 09:00:00"), QByteArray("M4A"));
    addRecord(store(), 0, QStringLiteral("最古"), QStringLiteral("rec_2026-03-01_09-00-00.m4a"));
    for (int n = 1; n < DataStore::historyLimit; ++n)
        addRecord(store(), n, QStringLiteral("記録"));
    const QByteArray before = readData("history.jsonl");

    // Room for the new line, none for the rewritten file.
    disk().fill(1);
    EXPECT_NO_THROW(addRecord(store(), 300, QStringLiteral("追加")));
    const QByteArray after = readData("history.jsonl");
    EXPECT_TRUE(after.startsWith(before));
    EXPECT_EQ(after.count('\n'), 301);
    EXPECT_TRUE(QFile::exists(dataFile("recordings/rec_2026-03-01_09-00-00.m4a")));
    disk().release();

    addRecord(store(), 301, QStringLiteral("次")); // the next append trims
    EXPECT_EQ(readData("history.jsonl").count('\n'), 300);
    EXPECT_FALSE(QFile::exists(dataFile("recordings/rec_2026-03-01_09-00-00.m4a")));
}

class DataStoreDataSafetyTest : public test::TempDataDir { };

TEST_F(DataStoreDataSafetyTest, OpeningTheStoreRemovesOnlyItsOwnStaleSaveTemporaries)
{
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {"config.json.AbC123", true},
        {"history.jsonl.x9Y8z7", true},
        {"dictionary.txt.000000", true},
        {"examples.txt.zzzzzz", true},
        {"stats.json.Q1w2E3", true},
        {"launcher.json.aBcDeF", true},
        {"recordings/rec_2026-03-01_09-00-00.m4a.Ab12Cd", true},
        {"recordings/.5F0E3C1A-0000-4000-8000-000000000000.wav.qwErty", true},
        {"config.json", false},
        {"config.json.AbC12", false},
        {"config.json.AbC1234", false},
        {"config.json.AbC-12", false},
        {"config.json.あいうえおか", false},
        {"notes.txt.AbC123", false},
        {"vocapel.log.AbC123", false},
        {"config.jsonxAbC123", false},
        {"recordings/song.mp3.AbC123", false},
        {"recordings/config.json.AbC123", false},
        {"other/config.json.AbC123", false},
    };
    for (const auto& c : cases)
        writeFile(c.name, "x");
    QDir().mkpath(path("history.jsonl.Folder"));

    DataStore store(dir(), nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(exists(c.name), !c.removed) << c.name;
    EXPECT_TRUE(QFileInfo(path("history.jsonl.Folder")).isDir());
}

// Whatever part of the program replaces a file of the data directory whole, a save of it
// killed midway leaves a temporary that the next open removes.
TEST_F(DataStoreDataSafetyTest, OpeningTheStoreRemovesTheSaveTemporaryOfEveryWholeFileWriter)
{
    {
        DataStore store(dir(), nullptr);
        store.saveConfig(AppConfig::defaults());
        store.saveDictionary(dictionary(1));
        store.appendExample(QStringLiteral("元"), QStringLiteral("直し"));
        addRecord(store, 0, QStringLiteral("記録"));
        store.updateHistory(DataStore::historyTimestamp(firstDay), QStringLiteral("直した"));
        store.addUsage(1, firstDay, ModelProvider::gemini);
    }
    GeminiOutcomeHistory({}, path(GeminiOutcomeHistory::fileName()), firstDay)
        .record(true, firstDay);
    RunningMarkerStore{dir()}.write(RunningMarker{firstDay, QStringLiteral("1.0"), 42});

    // The log is only ever appended to.
    QStringList written = QDir(dir()).entryList(QDir::Files | QDir::Hidden);
    written.removeAll(QStringLiteral("vocapel.log"));
    EXPECT_EQ(written.size(), 7) << written.join(' ').toStdString();
    for (const QString& name : written)
        writeFile(name + ".Ab12Cd", "x");

    DataStore store(dir(), nullptr);
    for (const QString& name : written)
        EXPECT_FALSE(exists(name + ".Ab12Cd")) << name.toStdString();
    for (const QString& name : written)
        EXPECT_TRUE(exists(name)) << name.toStdString();
}

// A process killed at any moment of its saves leaves every file whole: the old bytes or
// the new ones.
TEST_F(DataStoreDataSafetyTest, ProcessKilledWhileSavingNeverLeavesATornOrEmptyFile)
{
    const QString saver = QStringLiteral(VOCAPEL_BINARY_DIR "/tests/helpers/storesaver");
    ASSERT_TRUE(QFileInfo(saver).isExecutable()) << saver.toStdString();
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(run);
        QProcess process;
        process.start(saver, {dir()});
        ASSERT_TRUE(process.waitForStarted());
        // Killed after a varying number of finished rounds, somewhere inside the next.
        const int rounds = run % 4 + 1;
        int finished = 0;
        while (finished < rounds) {
            ASSERT_TRUE(process.waitForReadyRead(30000)) << "the saver stopped";
            while (process.canReadLine()) {
                process.readLine();
                ++finished;
            }
        }
        process.kill();
        ASSERT_TRUE(process.waitForFinished(30000));

        const QJsonDocument config = QJsonDocument::fromJson(readFile("config.json"));
        ASSERT_TRUE(config.isObject()) << readFile("config.json").left(200).toStdString();
        EXPECT_TRUE(config.object().value("_model_selection_migration_1_2_12").toBool());
        const QByteArray dictionaryBytes = readFile("dictionary.txt");
        EXPECT_TRUE(dictionaryBytes.endsWith("ご\n")) << dictionaryBytes.right(40).toStdString();
        ASSERT_TRUE(QJsonDocument::fromJson(readFile("stats.json")).isObject());
        const QByteArray history = readFile("history.jsonl");
        EXPECT_TRUE(history.endsWith('\n'));

        DataStore store(dir(), nullptr);
        EXPECT_EQ(store.loadHistory(300).size(), history.count('\n'));
        EXPECT_GE(store.usageSummary(firstDay).todayRequests, run + rounds);
        for (const QString& name : QDir(dir()).entryList(QDir::Files | QDir::Hidden))
            EXPECT_EQ(FileSupport::saveTemporaryTarget(name), std::nullopt) << name.toStdString();
    }
}

} // namespace
