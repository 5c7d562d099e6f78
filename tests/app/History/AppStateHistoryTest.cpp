#include "Dictation/DictationSession.h"
#include "History/History.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"
#include "support/WaitWithoutEvents.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::_;

namespace {

constexpr int waitMs = 10000;

class AppStateHistory : public ::testing::Test {
protected:
    AppState& make(const AppConfig& config = AppConfig::defaults())
    {
        ON_CALL(*rig.paster, paste(_, _, _))
            .WillByDefault([this](const QString&, bool, std::function<void(PasteResult)> done) {
                if (duringPaste)
                    std::exchange(duringPaste, nullptr)();
                QTimer::singleShot(0, [done] { done(PasteResult::pasted); });
            });
        return rig.makeQuiet(config);
    }
    AppState& state() { return rig.state(); }

    // A record stored before the state is made, a minute before the rig's now.
    // `recording`: the name of a file it keeps; `fileExists`: whether that file is there.
    HistoryRecord addRecord(int second, const QString& text,
        const std::optional<QString>& recording = std::nullopt, bool fileExists = true)
    {
        HistoryRecord record;
        record.ts = DataStore::historyTimestamp(rig.clock.now().addSecs(second - 60));
        record.dur = 2;
        record.text = text;
        record.audio = recording;
        if (recording && fileExists) {
            QDir(rig.store->directory()).mkpath(QStringLiteral("recordings"));
            QFile file(rig.store->directory() + QStringLiteral("/recordings/") + *recording);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("m4a");
        }
        rig.store->addHistory(record);
        return record;
    }

    // Hands a recording of a tone over, as recording control does after the stop.
    void dictate()
    {
        state().dictation().enterPhase(AppPhase::processing(RecordingMode::dictate(), 2));
        state().dictation().process(
            *AppStateRig::tone(2).audio, 2, RecordingMode::dictate(), false);
    }
    void waitForEnd()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state().dictation().isProcessing(); }, waitMs));
        ASSERT_TRUE(rig.waitForJobs());
    }

    AppStateRig rig;
    // Runs in the first paste, on the main thread.
    std::function<void()> duringPaste;
};

// The dictation publishes the record it wrote without reading the history again: whether
// its recording is kept comes with it, and the other records keep theirs.
TEST_F(AppStateHistory, AWrittenRecordIsPublishedWithItsRecording)
{
    const HistoryRecord kept = addRecord(1, QStringLiteral("録音あり"), QStringLiteral("a.m4a"));
    const HistoryRecord gone
        = addRecord(2, QStringLiteral("録音なし"), QStringLiteral("b.m4a"), false);
    make(AppStateRig::configWith(
        [](AppConfig& config) { config.audioRetention = QStringLiteral("all"); }));
    ASSERT_TRUE(state().history().keepsRecording(kept));
    ASSERT_FALSE(state().history().keepsRecording(gone));
    rig.gemini->then([] { return QStringLiteral("こんにちは"); });

    dictate();
    waitForEnd();

    const QList<HistoryRecord> history = state().history().history();
    ASSERT_EQ(history.size(), 3);
    EXPECT_EQ(history.at(0).text, QStringLiteral("こんにちは"));
    ASSERT_TRUE(history.at(0).audio.has_value());
    EXPECT_TRUE(rig.store->recordingExists(*history.at(0).audio));
    EXPECT_TRUE(state().history().keepsRecording(history.at(0)));
    EXPECT_EQ(history.at(1), gone);
    EXPECT_FALSE(state().history().keepsRecording(history.at(1)));
    EXPECT_EQ(history.at(2), kept);
    EXPECT_TRUE(state().history().keepsRecording(history.at(2)));
}

// A record too long to be read back has the history read again on the pool. The user
// corrects another record while that read's outcome is still on its way: the correction
// is published once and stays, the older read is dropped.
TEST_F(AppStateHistory, AStoreChangeWhileAReloadRunsOnThePoolIsPublishedOnceAndStays)
{
    const HistoryRecord spoken = addRecord(1, QStringLiteral("きょうの会議は十時からです"));
    make();
    ASSERT_TRUE(rig.waitForJobs());
    const long holders = rig.store.use_count();
    rig.gemini->then([] { return QString(DataStore::maxHistoryLineBytes, QLatin1Char('a')); });
    std::unique_ptr<QSignalSpy> published;
    duringPaste = [&] {
        // The pool has read the file and let go of the store; its outcome waits for the
        // main thread.
        ASSERT_TRUE(waitWithoutEvents([&] { return rig.store.use_count() == holders; }));
        published = std::make_unique<QSignalSpy>(&state().history(), &History::historyChanged);
        // Every question is answered "いいえ" (the script is empty).
        state().history().learnFromCorrection(spoken, QStringLiteral("今日の会議は十時からです"));
        rig.alerts->answerAll();
    };

    dictate();
    waitForEnd();

    ASSERT_NE(published, nullptr);
    EXPECT_EQ(published->count(), 1);
    ASSERT_EQ(state().history().history().size(), 1);
    EXPECT_EQ(
        state().history().history().constFirst().text, QStringLiteral("今日の会議は十時からです"));
    EXPECT_EQ(state().history().history(), rig.store->loadHistory(DataStore::historyLimit));
}

} // namespace
