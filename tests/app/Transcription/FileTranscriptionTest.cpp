#include "Transcription/FileTranscription.h"

#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include "fakes/FakeAIClients.h"
#include "fakes/FakeRecordingAudioWriter.h"
#include "fakes/FakeSoundPlayer.h"
#include "support/AppStateRig.h"
#include "support/Mocks.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

// The object alone over its own fakes: a Gemini client, a data store with its log, a file
// measurer, a clipboard and a sound player of its own. The state gives only the dictation's
// phase, the configuration and keys, the outcome bookkeeping, the clocks and the jobs.
class FileTranscriptionAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = &rig.makeQuiet();
        ON_CALL(*loader, duration(::testing::_)).WillByDefault(Return(4.0));
        files = std::make_unique<FileTranscription>(*state, store, loader, gemini,
            std::make_shared<FakeOpenAIClient>(), paster, sound, store->logger());
    }

    QUrl file(const QString& name)
    {
        QFile out(folder.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("audio");
        return QUrl::fromLocalFile(out.fileName());
    }
    QStringList log() const { return AppStateRig::logLinesIn(storeDir.path()); }

    AppStateRig rig;
    AppState* state = nullptr;
    QTemporaryDir storeDir;
    QTemporaryDir folder;
    std::shared_ptr<DataStore> store = std::make_shared<DataStore>(
        storeDir.path(), std::make_shared<FakeRecordingAudioWriter>());
    std::shared_ptr<NiceMock<MockAudioDurationLoading>> loader
        = std::make_shared<NiceMock<MockAudioDurationLoading>>();
    std::shared_ptr<FakeGeminiClient> gemini = std::make_shared<FakeGeminiClient>();
    std::shared_ptr<NiceMock<MockPasting>> paster = std::make_shared<NiceMock<MockPasting>>();
    std::shared_ptr<FakeSoundPlayer> sound = std::make_shared<FakeSoundPlayer>();
    std::unique_ptr<FileTranscription> files;
};

TEST_F(FileTranscriptionAlone, ARunGoesThroughItsOwnClientIntoItsOwnHistoryAndIsCopied)
{
    gemini->then([] { return QStringLiteral("会議で話しました"); });

    files->transcribeFile(file(QStringLiteral("会議.mp3")));
    EXPECT_TRUE(files->isFileTranscriptionProcessing());
    EXPECT_EQ(state->shell().selectedPage(), MainPage::fileTranscription);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !files->isFileTranscriptionProcessing(); }));

    ASSERT_EQ(gemini->requestCount(), 1);
    EXPECT_EQ(gemini->requests().first().audio, QByteArray("audio"));
    EXPECT_EQ(rig.gemini->requestCount(), 0) << "the state's client untouched";
    EXPECT_EQ(files->fileTranscriptionResult(), QStringLiteral("会議で話しました"));
    EXPECT_EQ(files->fileTranscriptionSourceFilename(), QStringLiteral("会議.mp3"));
    EXPECT_EQ(files->fileTranscriptionError(), std::nullopt);
    const QList<HistoryRecord> history = store->loadHistory(DataStore::historyLimit);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first().text, QStringLiteral("会議で話しました"));
    EXPECT_EQ(history.first().dur, 4.0);
    EXPECT_TRUE(rig.store->loadHistory(DataStore::historyLimit).isEmpty());
    EXPECT_TRUE(
        log().contains(QStringLiteral("file transcription done: 会議.mp3, 4.0s -> 8 chars")));

    EXPECT_CALL(*paster, copy(QStringLiteral("会議で話しました"))).Times(1);
    files->copyFileTranscriptionResult();
    EXPECT_EQ(sound->played, QList<SoundEvent>{SoundEvent::done});
}

TEST_F(FileTranscriptionAlone, AnAnswerArrivingAfterTheObjectIsGoneIsDropped)
{
    gemini->hold();
    gemini->then([] { return QStringLiteral("遅れた答え"); });
    files->transcribeFile(file(QStringLiteral("talk.mp3")));
    ASSERT_TRUE(gemini->waitForRequests(1));

    files.reset();
    gemini->open();
    ASSERT_TRUE(rig.waitForJobs());
    QCoreApplication::processEvents();

    EXPECT_TRUE(store->loadHistory(DataStore::historyLimit).isEmpty());
    EXPECT_FALSE(
        log().contains(QStringLiteral("file transcription done: talk.mp3, 4.0s -> 5 chars")));
}

} // namespace
