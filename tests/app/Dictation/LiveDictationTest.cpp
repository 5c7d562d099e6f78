#include "Dictation/DictationSession.h"
#include "Failures/FailureGuidance.h"
#include "History/History.h"
#include "Live/LiveTranscribeClientError.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Providers/ModelCatalog.h"
#include "State/AppState.h"

#include "fakes/FakeLiveClient.h"
#include "support/AppStateRig.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::_;
using ::testing::IsEmpty;

namespace {

constexpr int waitMs = 10000;
const QString liveModel = QStringLiteral("gemini-3.5-transcribe-live");
const QString fallbackNote
    = QStringLiteral("⚠ リアルタイム接続が切れました。確定後に通常の方式で文字起こしします");

class LiveDictation : public ::testing::Test {
public:
    AppState& make(const std::function<void(AppConfig&)>& change = [](AppConfig&) {})
    {
        rig.liveClientFactory
            = [this](const QString& key) -> std::shared_ptr<LiveTranscribeClientProtocol> {
            factoryKeys.append(key);
            if (factoryFailure)
                throw *factoryFailure;
            return client;
        };
        rig.gemini->setDefault([] { return QStringLiteral("バッチの結果"); });
        ON_CALL(*rig.paster, paste(_, _, _))
            .WillByDefault(
                [this](const QString& text, bool, std::function<void(PasteResult)> done) {
                    pastes.append(text);
                    QTimer::singleShot(0, [done] { done(PasteResult::pasted); });
                });
        ON_CALL(*rig.paster, copy(_)).WillByDefault([this](const QString& text) {
            copied.append(text);
        });
        AppState& made = rig.makeQuiet(AppStateRig::configWith([&](AppConfig& config) {
            config.model = liveModel;
            change(config);
        }));
        return made;
    }
    AppState& state() { return rig.state(); }

    // Opens the session as recording control does before the recorder starts.
    std::shared_ptr<LiveTranscribeClientProtocol> prepare()
    {
        return state().dictation().prepareLiveSessionIfNeeded(RecordingMode::dictate());
    }
    // Hands the stopped recording to the live completion.
    void complete(const RecordedAudio& recording = AppStateRig::tone(2))
    {
        state().dictation().enterPhase(
            AppPhase::processing(RecordingMode::dictate(), recording.duration));
        state().dictation().processLive(*recording.audio, recording.duration);
    }
    void waitForEnd()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state().dictation().isProcessing(); }, waitMs))
            << rig.logLines().join('\n').toStdString();
    }
    // Until every background job has ended and handed its outcome to the main thread.
    void waitForJobsDelivered()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return state().jobs().activeCount() == 0; }, waitMs));
        QCoreApplication::processEvents();
    }
    QStringList fallbackLines() const
    {
        return rig.logLines().filter(QStringLiteral("live fallback: "));
    }

    AppStateRig rig;
    std::shared_ptr<FakeLiveClient> client = std::make_shared<FakeLiveClient>();
    std::optional<LiveTranscribeClientError> factoryFailure;
    QStringList factoryKeys;
    QStringList pastes;
    QStringList copied;
};

TEST_F(LiveDictation, OnlyADictationWithALiveModelOpensASession)
{
    make([](AppConfig& config) { config.model = ModelCatalog::recommendedModelID(); });
    state().dictation().setLiveTranscript(LiveTranscript());
    EXPECT_EQ(prepare(), nullptr);
    EXPECT_FALSE(state().dictation().isLiveSession());
    EXPECT_THAT(factoryKeys, IsEmpty());

    AppConfig live = state().config();
    live.model = liveModel;
    state().setConfig(live);
    for (const RecordingMode mode : {RecordingMode::edit(), RecordingMode::custom(0)}) {
        EXPECT_EQ(state().dictation().prepareLiveSessionIfNeeded(mode), nullptr);
        EXPECT_FALSE(state().dictation().isLiveSession());
    }
    EXPECT_THAT(factoryKeys, IsEmpty());
}

TEST_F(LiveDictation, TheTranscriptIsStoredAndPastedWhenTheStreamEnds)
{
    DictionaryEntry entry;
    entry.surface = QStringLiteral("Vocapel");
    rig.store->saveDictionary({entry});
    make();
    ASSERT_EQ(prepare(), client);
    ASSERT_TRUE(client->waitForStart());
    EXPECT_EQ(client->mode(), QStringLiteral("SMART"));
    EXPECT_EQ(client->vocabulary(), QStringList{QStringLiteral("Vocapel")});
    EXPECT_EQ(factoryKeys, QStringList{QStringLiteral("AIza-test-key")});
    client->send(LiveSetupComplete{});
    client->send(LiveInterim{QStringLiteral("こん")});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state().dictation().liveTranscript()->interim == QStringLiteral("こん"); },
        waitMs));
    // The last final arrives while the stream finishes.
    client->finishEvents = {LiveFinal{QStringLiteral("  こんにちは\n")}};
    complete();
    waitForEnd();

    EXPECT_EQ(client->finishTimeout(), std::chrono::milliseconds(1500));
    EXPECT_EQ(pastes, QStringList{QStringLiteral("こんにちは")});
    const QList<HistoryRecord> history = rig.store->loadHistory(10);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.at(0).text, QStringLiteral("こんにちは"));
    EXPECT_EQ(history.at(0).mode, QStringLiteral("live"));
    EXPECT_EQ(history.at(0).audio, std::nullopt);
    EXPECT_EQ(state().history().history(), history);
    EXPECT_EQ(state().history().usage().todayRequests, 1);
    // The live session went to Google with the Gemini key.
    EXPECT_EQ(state().history().usage().todayGeminiRequests, 1);
    EXPECT_EQ(rig.gemini->requestCount(), 0);
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("✓ 0.0s「こんにちは…」"));
    EXPECT_TRUE(state().dictation().phase().is<AppPhase::Done>());
    EXPECT_FALSE(state().dictation().isLiveSession());
    EXPECT_EQ(state().failures().recordingFailureTracker().successes.size(), 1);
    const QStringList lines = rig.logLines();
    EXPECT_EQ(lines,
        QStringList({"live session start (vocab=1)", "live setup complete (+0.00s)",
            "live final #1 (+0.00s, 8 chars)", "live interim updates: 2",
            "live end (dur=2.0s finals=1 interims=2 wait=0.25s text=5 chars)"}));
}

// ---- Failures: the batch worker takes over, or an error is shown ----

struct LiveFailureCase {
    const char* name;
    std::function<void(LiveDictation&)> arrange;
    // Runs while the session records.
    std::function<void(LiveDictation&)> whileRecording;
    bool silent;
    std::optional<QString> fallbackReason;
    // The batch worker transcribed the recording.
    bool batch;
    QString status;
    // The history record's mode, when one is written.
    std::optional<QString> historyMode;
};

void PrintTo(const LiveFailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class LiveDictationFailure : public LiveDictation,
                             public ::testing::WithParamInterface<LiveFailureCase> { };

TEST_P(LiveDictationFailure, EndsAsTheTableSays)
{
    const LiveFailureCase& c = GetParam();
    c.arrange(*this);
    make();
    if (prepare()) {
        ASSERT_TRUE(client->waitForStart());
    }
    if (c.whileRecording)
        c.whileRecording(*this);
    // The session is shown until the recording is transcribed; a fallback adds its note.
    ASSERT_TRUE(state().dictation().isLiveSession());
    // A failing finish marks the fallback only after the stop.
    if (c.fallbackReason && !client->finishFailure) {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return state().dictation().isLiveFallbackActive(); }, waitMs));
        EXPECT_EQ(state().dictation().liveTranscript()->fallbackNote, fallbackNote);
    }
    complete(c.silent ? AppStateRig::silence(2) : AppStateRig::tone(2));
    waitForEnd();
    if (c.batch)
        waitForEnd();

    EXPECT_EQ(fallbackLines(),
        c.fallbackReason ? QStringList{QStringLiteral("live fallback: ") + *c.fallbackReason}
                         : QStringList());
    EXPECT_EQ(rig.gemini->requestCount(), c.batch ? 1 : 0);
    if (c.batch) {
        const FakeAIRequest request = rig.gemini->requests().at(0);
        EXPECT_EQ(request.mimeType, QStringLiteral("audio/wav"));
        EXPECT_EQ(request.model,
            state().resolvedModelForExecution(
                ModelCatalog::recommendedModelID(), ModelUse::dictate));
        EXPECT_EQ(pastes, QStringList{QStringLiteral("バッチの結果")});
    }
    EXPECT_EQ(state().dictation().statusText(), c.status);
    const QList<HistoryRecord> history = rig.store->loadHistory(10);
    ASSERT_EQ(history.size(), c.historyMode ? 1 : 0);
    if (c.historyMode) {
        EXPECT_EQ(history.at(0).mode, c.historyMode);
    }
    EXPECT_FALSE(state().dictation().isLiveSession());
    EXPECT_FALSE(state().dictation().busy());
}

const QString batchDone = QStringLiteral("✓ 0.0s「バッチの結果…」");

INSTANTIATE_TEST_SUITE_P(Table, LiveDictationFailure,
    ::testing::Values(
        LiveFailureCase{"no key", [](LiveDictation& t) { t.rig.geminiKey.reset(); },
            // Stored after the session was set up: the batch worker finds it.
            [](LiveDictation& t) { t.rig.geminiKey = QStringLiteral("AIza-test-key"); }, false,
            QStringLiteral("API key missing"), true, batchDone, QStringLiteral("verbatim")},
        LiveFailureCase{"client factory error",
            [](LiveDictation& t) {
                t.factoryFailure
                    = LiveTranscribeClientError(LiveTranscribeClientError::Kind::invalidURL);
            },
            nullptr, false,
            LiveTranscribeClientError(LiveTranscribeClientError::Kind::invalidURL).description(),
            true, batchDone, QStringLiteral("verbatim")},
        LiveFailureCase{"session start fails",
            [](LiveDictation& t) {
                t.client->startFailure
                    = LiveTranscribeClientError(LiveTranscribeClientError::Kind::setupTimedOut);
            },
            nullptr, false,
            LiveTranscribeClientError(LiveTranscribeClientError::Kind::setupTimedOut).description(),
            true, batchDone, QStringLiteral("verbatim")},
        LiveFailureCase{"error then disconnected while recording", [](LiveDictation&) {},
            [](LiveDictation& t) {
                t.client->send(LiveError{QStringLiteral("Quota exceeded")});
                t.client->send(LiveDisconnected{QStringLiteral("connection lost")});
            },
            false, QStringLiteral("Quota exceeded"), true, batchDone, QStringLiteral("verbatim")},
        LiveFailureCase{"finishing the stream fails",
            [](LiveDictation& t) {
                t.client->finishFailure
                    = LiveTranscribeClientError(LiveTranscribeClientError::Kind::sendFailed);
            },
            nullptr, false,
            LiveTranscribeClientError(LiveTranscribeClientError::Kind::sendFailed).description(),
            true, batchDone, QStringLiteral("verbatim")},
        LiveFailureCase{"nothing heard, silent recording", [](LiveDictation&) {}, nullptr, true,
            std::nullopt, false,
            QStringLiteral("⚠ 音声が入っていませんでした（マイクに声が届いていません）"),
            std::nullopt},
        LiveFailureCase{"nothing heard, recording with sound", [](LiveDictation&) {}, nullptr,
            false, std::nullopt, false, GeminiUserErrorMessage::noTranscript(),
            QStringLiteral("live")},
        LiveFailureCase{"history cannot be written",
            [](LiveDictation& t) {
                t.client->finishEvents = {LiveFinal{QStringLiteral("こんにちは")}};
                QDir(t.rig.dir.path()).mkdir(QStringLiteral("history.jsonl"));
            },
            nullptr, false, std::nullopt, false, GeminiUserErrorMessage::unknown(), std::nullopt}));

TEST_F(LiveDictation, AnEmptyTranscriptWithSoundKeepsAFailedLiveRecordOfferingARetry)
{
    make();
    prepare();
    ASSERT_TRUE(client->waitForStart());
    complete();
    waitForEnd();
    const QList<HistoryRecord> history = rig.store->loadHistory(10);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.at(0).failed, true);
    ASSERT_TRUE(history.at(0).audio.has_value());
    EXPECT_TRUE(rig.store->recordingExists(*history.at(0).audio));
    EXPECT_EQ(state().history().history(), history);
    EXPECT_EQ(state().dictation().floatingBarRetryRecordID(), history.at(0).ts);
    EXPECT_EQ(state().dictation().statusHint(),
        QStringLiteral("録音は残っています。↻ でもう一度文字起こし、他をクリックで履歴"));
    EXPECT_EQ(state().failures().recentAPIError(), std::nullopt);
    EXPECT_TRUE(state().failures().geminiOutcomes().outcomes().isEmpty());
}

TEST_F(LiveDictation, AHistoryFailureLeavesTheTextOnTheClipboard)
{
    make();
    client->finishEvents = {LiveFinal{QStringLiteral("こんにちは")}};
    prepare();
    ASSERT_TRUE(client->waitForStart());
    ASSERT_TRUE(QDir(rig.dir.path()).mkdir(QStringLiteral("history.jsonl")));
    complete();
    waitForEnd();
    EXPECT_THAT(pastes, IsEmpty());
    EXPECT_EQ(copied, QStringList{QStringLiteral("こんにちは")});
    EXPECT_EQ(rig.logLines().filter(QStringLiteral("live completion FAILED: ")).size(), 1);
}

TEST_F(LiveDictation, AStopBeforeTheSetUpWaitsForTheConnection)
{
    make();
    client->holdStart();
    client->finishEvents = {LiveFinal{QStringLiteral("こんにちは")}};
    prepare();
    ASSERT_TRUE(client->waitForStart());
    complete();
    QCoreApplication::processEvents();
    EXPECT_EQ(client->finishes(), 0);
    client->openStart();
    waitForEnd();
    EXPECT_EQ(client->finishes(), 1);
    EXPECT_EQ(pastes, QStringList{QStringLiteral("こんにちは")});
}

TEST_F(LiveDictation, ACancelDuringFinishingDropsTheLateResult)
{
    make();
    client->finishEvents = {LiveFinal{QStringLiteral("こんにちは")}};
    client->holdStart();
    prepare();
    ASSERT_TRUE(client->waitForStart());
    complete();
    state().dictation().cancel(false);
    EXPECT_GE(client->cancels(), 1);
    client->openStart();
    // The connection job ends; the completion waiting on it finds its token gone.
    waitForJobsDelivered();
    EXPECT_EQ(client->finishes(), 0);
    EXPECT_THAT(pastes, IsEmpty());
    EXPECT_THAT(rig.store->loadHistory(10), IsEmpty());
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("✕ 中止しました"));
}

TEST_F(LiveDictation, ALateStartFailureOfAnOldSessionDoesNotTouchTheNewOne)
{
    make();
    auto old = client;
    old->holdStart();
    old->startFailure
        = LiveTranscribeClientError(LiveTranscribeClientError::Kind::connectionClosed);
    prepare();
    ASSERT_TRUE(old->waitForStart());
    state().dictation().closeAndClearLiveSession();
    client = std::make_shared<FakeLiveClient>();
    prepare();
    ASSERT_TRUE(client->waitForStart());
    old->send(LiveError{QStringLiteral("stale")});
    old->openStart();
    waitForJobsDelivered();
    EXPECT_TRUE(state().dictation().isLiveSession());
    EXPECT_FALSE(state().dictation().isLiveFallbackActive());
    EXPECT_THAT(fallbackLines(), IsEmpty());
}

TEST_F(LiveDictation, AGoAwayWhileRecordingStopsTheRecording)
{
    make();
    rig.recorder->willReturn(AppStateRig::tone(2));
    client->finishEvents = {LiveFinal{QStringLiteral("こんにちは")}};
    state().dictation().handleHotkeyPressed(RecordingMode::dictate(), rig.clock.referenceSeconds());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return state().dictation().phase().is<AppPhase::Recording>(); }, waitMs));
    ASSERT_TRUE(client->waitForStart());
    EXPECT_TRUE(rig.recorder->hadChunkCallback());
    client->send(LiveGoAway{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pastes.isEmpty(); }, waitMs));
    EXPECT_EQ(rig.recorder->stops(), 1);
    EXPECT_TRUE(rig.logLines().contains(QStringLiteral("live goAway received")));
    EXPECT_EQ(pastes, QStringList{QStringLiteral("こんにちは")});
}

} // namespace
