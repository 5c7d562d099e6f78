#include "History/History.h"

#include "State/BackgroundJobs.h"
#include "Storage/DataStore.h"

#include "fakes/FakeClock.h"
#include "fakes/FakeRecordingAudioWriter.h"
#include "fakes/ScriptedAlerts.h"
#include "support/Mocks.h"
#include "support/QtPrinters.h"
#include "support/TestClock.h"
#include "support/WaitWithoutEvents.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using namespace vocapel;
using namespace vocapel::test;

namespace {

constexpr int waitMs = 10000;

QStringList timestamps(const QList<HistoryRecord>& records)
{
    QStringList result;
    for (const HistoryRecord& record : records)
        result.append(record.ts);
    return result;
}

// An entry as one comparable line: "surface,reading,wrong|wrong".
QStringList lines(const QList<DictionaryEntry>& entries)
{
    QStringList result;
    for (const DictionaryEntry& entry : entries)
        result.append(entry.surface + u',' + entry.reading + u',' + entry.wrongs.join(u'|'));
    return result;
}

// The object alone over a store in a folder of its own, a pool of its own, scripted alerts
// and a clipboard that is never used. Nothing is read before a test asks for it.
class HistoryAlone : public ::testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return jobs.activeCount() == 0; }, waitMs));
    }

    // A record written to the store, as a dictation's storage does; `recording`: the name of
    // a recording file written just before it.
    std::optional<HistoryRecord> write(int second, const std::optional<QString>& recording = {})
    {
        if (recording) {
            QDir(store->directory()).mkpath(QStringLiteral("recordings"));
            QFile file(recordingPath(*recording));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("m4a");
        }
        HistoryRecord record;
        record.ts = QStringLiteral("2026-03-01 10:00:%1").arg(second, 2, 10, QLatin1Char('0'));
        record.dur = 2;
        record.text = QStringLiteral("記録%1").arg(second);
        record.audio = recording;
        return store->addHistory(record);
    }
    QString recordingPath(const QString& name) const
    {
        return QDir(store->directory()).filePath(QStringLiteral("recordings/") + name);
    }

    QTemporaryDir dir;
    std::shared_ptr<DataStore> store
        = std::make_shared<DataStore>(dir.path(), std::make_shared<FakeRecordingAudioWriter>());
    std::shared_ptr<::testing::StrictMock<MockPasting>> paster
        = std::make_shared<::testing::StrictMock<MockPasting>>();
    std::shared_ptr<ScriptedAlerts> alerts = std::make_shared<ScriptedAlerts>();
    BackgroundJobs jobs{2};
    TestClock clock{QDateTime(QDate(2026, 3, 1), QTime(10, 30), QTimeZone::utc())};
    std::unique_ptr<History> history = std::make_unique<History>(
        store, paster, alerts, std::make_shared<FakeClock>(clock), jobs);
};

// The written record goes on top of what was published, and the recordings published with
// the others stand: the file is not read again, so a recording gone meanwhile shows only
// with the next read.
TEST_F(HistoryAlone, AWrittenRecordGoesOnTopWithoutReadingTheHistoryAgain)
{
    const std::optional<HistoryRecord> older = write(1, QStringLiteral("a.m4a"));
    const std::optional<HistoryRecord> plain = write(2);
    history->refreshAll();
    ASSERT_TRUE(history->keepsRecording(*older));
    QFile::remove(recordingPath(QStringLiteral("a.m4a")));
    QSignalSpy published(history.get(), &History::historyChanged);

    history->beginHistoryWrite();
    const std::optional<HistoryRecord> written = write(3, QStringLiteral("c.m4a"));
    history->finishHistoryWrite(true, written);

    EXPECT_EQ(published.size(), 1);
    EXPECT_EQ(history->history(), (QList<HistoryRecord>{*written, *plain, *older}));
    EXPECT_TRUE(history->keepsRecording(*written));
    EXPECT_TRUE(history->keepsRecording(*older));
    EXPECT_EQ(jobs.activeCount(), 0) << "no reload";

    history->refreshHistory();
    EXPECT_FALSE(history->keepsRecording(*older));
    EXPECT_TRUE(history->keepsRecording(*written));
}

// Two writes that overlap have the history read again on the pool. A write that begins
// before that read's outcome is back makes it stale: it is dropped, never published over
// the newer record, and the history is read once more after the write.
TEST_F(HistoryAlone, AReadThatAWriteOvertookIsDroppedAndDoneAgain)
{
    history->refreshHistory();
    history->beginHistoryWrite();
    history->beginHistoryWrite();
    const std::optional<HistoryRecord> first = write(1);
    const std::optional<HistoryRecord> second = write(2);
    history->finishHistoryWrite(true, first);
    const long holders = store.use_count();
    history->finishHistoryWrite(true, second);
    ASSERT_EQ(jobs.activeCount(), 1) << "the overlapped writes are read again";
    // The read has let go of the store: its outcome waits for the main thread.
    ASSERT_TRUE(waitWithoutEvents([&] { return store.use_count() == holders; }));

    history->beginHistoryWrite();
    const std::optional<HistoryRecord> third = write(3);
    history->finishHistoryWrite(true, third);
    QStringList tops;
    QObject::connect(history.get(), &History::historyChanged, history.get(),
        [&] { tops.append(history->history().constFirst().ts); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return jobs.activeCount() == 0; }, waitMs));

    EXPECT_EQ(tops, QStringList()) << "the stale read put the history back without the record";
    EXPECT_EQ(
        timestamps(history->history()), timestamps(store->loadHistory(DataStore::historyLimit)));
    EXPECT_EQ(timestamps(history->history()), (QStringList{third->ts, second->ts, first->ts}));
}

// An entry stored is published at once; a refused one is reported and changes nothing.
TEST_F(HistoryAlone, AStoredEntryIsPublishedAndARefusedOneIsReported)
{
    history->refreshDictionary();
    QSignalSpy published(history.get(), &History::dictionaryChanged);
    QSignalSpy errors(history.get(), &History::errorNoticeRequested);

    EXPECT_TRUE(history->upsertDictionary(
        QStringLiteral(" 議事録 "), QStringLiteral("ぎじろく"), QStringLiteral("議事六|")));
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(lines(history->dictionary()), lines(store->loadDictionary()));
    EXPECT_EQ(lines(history->dictionary()).constLast(), QStringLiteral("議事録,ぎじろく,議事六"));

    EXPECT_FALSE(history->upsertDictionary(QStringLiteral("#タグ"), QString(), QString()));
    EXPECT_EQ(published.size(), 1);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_FALSE(errors.first().first().toString().isEmpty());
    EXPECT_EQ(lines(history->dictionary()), lines(store->loadDictionary()));
}

// The learning's question is answered later: once the object is gone, its answer is dropped
// and nothing is learned or stored.
TEST_F(HistoryAlone, AnAnswerThatComesAfterTheObjectIsGoneDoesNothing)
{
    HistoryRecord spoken;
    spoken.ts = QStringLiteral("2026-03-01 10:00:01");
    spoken.text = QStringLiteral("これは東京特許局の資料をまとめたものです");
    const std::optional<HistoryRecord> record = store->addHistory(spoken);
    const QStringList dictionary = lines(store->loadDictionary());
    history->learnFromCorrection(
        record, QStringLiteral("これは東京特許許可局の資料をまとめたものです"));
    ASSERT_EQ(alerts->openCount(), 1);

    history.reset();
    alerts->responses = {AlertResponse{0, {}, false}, AlertResponse{0, {}, false}};
    alerts->answerAll();

    EXPECT_EQ(lines(store->loadDictionary()), dictionary);
    EXPECT_EQ(store->loadHistory(DataStore::historyLimit).constFirst().text, record->text);
}

} // namespace
