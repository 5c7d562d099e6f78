#include "Audio/Encoding/M4AStreamEncoder.h"
#include "Audio/Encoding/M4AStreamError.h"
#include "Dictation/DictationJob.h"
#include "Dictation/DictationSession.h"
#include "Failures/FailureGuidance.h"
#include "Foundation/FileSupport.h"
#include "History/History.h"
#include "Net/QtHttpSession.h"
#include "Providers/Gemini/GeminiClient.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/Gemini/GeminiHTTPErrorResponse.h"
#include "Providers/GeminiErrorLog.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Providers/Keys/APIKeyMasking.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Providers/ModelCatalog.h"
#include "Providers/OpenAI/OpenAIClient.h"
#include "Providers/OpenAI/OpenAIError.h"
#include "State/AppState.h"

#include "support/AppStateRig.h"
#include "support/GeminiBodies.h"
#include "support/LocalHttpServer.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::_;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

namespace {

constexpr int waitMs = 10000;
const QString retryHint
    = QStringLiteral("録音は残っています。↻ でもう一度文字起こし、他をクリックで履歴");

struct Paste {
    QString text;
    bool restoreClipboard;
};

class DictationWorker : public ::testing::Test {
protected:
    AppState& make(const AppConfig& config = AppConfig::defaults())
    {
        ON_CALL(*rig.paster, paste(_, _, _))
            .WillByDefault(
                [this](const QString& text, bool restore, std::function<void(PasteResult)> done) {
                    pastes.append({text, restore});
                    QTimer::singleShot(0, [done, result = pasteResult] { done(result); });
                });
        ON_CALL(*rig.paster, copy(_)).WillByDefault([this](const QString& text) {
            copied.append(text);
        });
        AppState& made = rig.makeQuiet(config);
        made.dictation().setBlockedRetryDelayMilliseconds(10);
        return made;
    }
    AppState& state() { return rig.state(); }

    // Hands a recording of a tone over, as recording control does after the stop.
    void dictate(RecordingMode mode = RecordingMode::dictate(), double seconds = 2,
        bool forceLiveFallback = false)
    {
        state().dictation().enterPhase(AppPhase::processing(mode, seconds));
        state().dictation().process(
            *AppStateRig::tone(seconds).audio, seconds, mode, forceLiveFallback);
    }
    void waitForEnd()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state().dictation().isProcessing(); }, waitMs));
    }
    void waitForLogLine(const QString& line)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return rig.logLines().contains(line); }, waitMs));
    }
    QString ts() const { return DataStore::historyTimestamp(rig.clock.now()); }
    // A directory where the store expects a file makes every write of that file fail.
    void blockFile(const char* name) { ASSERT_TRUE(QDir(rig.dir.path()).mkdir(name)); }

    AppStateRig rig;
    PasteResult pasteResult = PasteResult::pasted;
    QList<Paste> pastes;
    QStringList copied;
};

GeminiError serverError(int status)
{
    return GeminiError::response(GeminiHTTPErrorResponse::parse(
        status, QString::fromUtf8(GeminiBodies::error(status, QStringLiteral("INTERNAL")))));
}

GeminiError rateLimit()
{
    return GeminiError::response(GeminiHTTPErrorResponse::parse(429,
        QString::fromUtf8(GeminiBodies::rateLimit(
            QStringLiteral("GenerateRequestsPerDayPerProjectPerModel-FreeTier"),
            QStringLiteral("30s")))));
}

template <typename Error> std::function<QString()> throwing(Error error)
{
    return [error]() -> QString { throw error; };
}

// ---- Outcomes at a glance ----

struct OutcomeCase {
    const char* name;
    RecordingMode mode;
    QString retention;
    bool openAI; // an OpenAI dictation model
    std::function<void(AppStateRig&)> arrange;
    PasteResult pasteResult;
    QList<SoundEvent> sounds;
    // The history afterwards: none, a success record, or a failed record.
    enum class History { none, success, failed } history;
    bool recordKeepsAudio;
    qint64 usageRequests;
    bool pasted;
    bool copied;
    QString status;
    // 3 for the done phase, else the error phase's seconds.
    double phaseSeconds;
    bool retryOffered;
};

void PrintTo(const OutcomeCase& c, std::ostream* out)
{
    *out << c.name;
}

using H = OutcomeCase::History;

class DictationOutcome : public DictationWorker,
                         public ::testing::WithParamInterface<OutcomeCase> { };

TEST_P(DictationOutcome, EndsWithItsSoundHistoryUsagePasteAndStatus)
{
    const OutcomeCase& c = GetParam();
    pasteResult = c.pasteResult;
    c.arrange(rig);
    if (c.openAI)
        rig.openAIKey = QStringLiteral("sk-test");
    make(AppStateRig::configWith([&](AppConfig& config) {
        config.audioRetention = c.retention;
        if (c.openAI) {
            config.model = ModelCatalog::openAIDefaultModelID();
            config.customModels[0] = ModelCatalog::openAIDefaultModelID();
        }
    }));
    const double startedAt = rig.clock.referenceSeconds();
    dictate(c.mode);
    waitForEnd();

    EXPECT_EQ(rig.sound->played, c.sounds);
    const QList<HistoryRecord> history = rig.store->loadHistory(300);
    switch (c.history) {
    case OutcomeCase::History::none:
        EXPECT_THAT(history, IsEmpty());
        break;
    case OutcomeCase::History::success:
        ASSERT_EQ(history.size(), 1);
        EXPECT_EQ(history.at(0).text, QStringLiteral("こんにちは"));
        EXPECT_EQ(history.at(0).failed, std::nullopt);
        break;
    case OutcomeCase::History::failed:
        ASSERT_EQ(history.size(), 1);
        EXPECT_EQ(history.at(0).text, QString());
        EXPECT_EQ(history.at(0).failed, true);
        EXPECT_EQ(history.at(0).error.value_or(QString()), c.status);
        break;
    }
    if (!history.isEmpty()) {
        EXPECT_EQ(history.at(0).ts, ts());
        EXPECT_EQ(history.at(0).audio.has_value(), c.recordKeepsAudio);
        EXPECT_EQ(history.at(0).dur, 2);
        // The published history is reloaded except after a storage failure.
        if (c.pasted || c.history == H::failed) {
            EXPECT_EQ(state().history().history(), history);
        }
    }
    if (c.recordKeepsAudio) {
        EXPECT_EQ(
            rig.store->recordingData(*history.at(0).audio), "M4A:" + *AppStateRig::tone(2).audio);
    }
    const UsageSummary usage = rig.store->usageSummary(rig.clock.now());
    EXPECT_EQ(usage.todayRequests, c.usageRequests);
    EXPECT_EQ(usage.todayGeminiRequests, c.openAI ? 0 : c.usageRequests);
    EXPECT_EQ(pastes.size(), c.pasted ? 1 : 0);
    if (!pastes.isEmpty()) {
        EXPECT_EQ(pastes.at(0).text, QStringLiteral("こんにちは"));
        // Copy to the clipboard is on by default, so nothing is restored.
        EXPECT_FALSE(pastes.at(0).restoreClipboard);
    }
    EXPECT_EQ(copied, c.copied ? QStringList{QStringLiteral("こんにちは")} : QStringList());
    EXPECT_EQ(state().dictation().statusText(), c.status);
    EXPECT_EQ(state().dictation().phase(),
        c.phaseSeconds == 3 ? AppPhase::done(startedAt + 3)
                            : AppPhase::error(startedAt + c.phaseSeconds));
    EXPECT_EQ(
        state().dictation().statusHint(), c.retryOffered ? std::optional(retryHint) : std::nullopt);
    EXPECT_EQ(state().dictation().floatingBarRetryRecordID(),
        c.retryOffered ? std::optional(ts()) : std::nullopt);
    EXPECT_FALSE(state().dictation().busy());
}

void answer(AppStateRig& rig, const QString& text)
{
    rig.gemini->then([text] { return text; });
}

const QString noTranscript = GeminiUserErrorMessage::noTranscript();

QString shown(const std::exception& error)
{
    const QString message = GeminiUserErrorMessage::presentation(error).message;
    return message.startsWith(QStringLiteral("⚠")) ? message : QStringLiteral("⚠ ") + message;
}

using S = SoundEvent;
const RecordingMode dictation = RecordingMode::dictate();
const RecordingMode edit = RecordingMode::edit();

INSTANTIATE_TEST_SUITE_P(Table, DictationOutcome,
    ::testing::Values(
        OutcomeCase{"success", dictation, "failed", false,
            [](AppStateRig& r) { answer(r, QStringLiteral("こんにちは")); }, PasteResult::pasted,
            {S::done}, H::success, false, 1, true, false, QStringLiteral("✓ 0.0s「こんにちは…」"),
            3, false},
        OutcomeCase{"success keeping the recording", dictation, "all", false,
            [](AppStateRig& r) { answer(r, QStringLiteral("こんにちは")); }, PasteResult::pasted,
            {S::done}, H::success, true, 1, true, false, QStringLiteral("✓ 0.0s「こんにちは…」"),
            3, false},
        OutcomeCase{"edit keeps no recording", edit, "all", false,
            [](AppStateRig& r) { answer(r, QStringLiteral("こんにちは")); }, PasteResult::pasted,
            {S::done}, H::success, false, 1, true, false, QStringLiteral("✓ 0.0s「こんにちは…」"),
            3, false},
        OutcomeCase{"OpenAI formatting fallback", dictation, "failed", true,
            [](AppStateRig& r) {
                r.openAI->then([] {
                    return OpenAIGenerateResult{QStringLiteral("こんにちは"),
                        QStringLiteral("こんにちは"), QStringLiteral("http=429")};
                });
            },
            PasteResult::pasted, {S::done}, H::success, false, 1, true, false,
            APIKeyMessages::formattingFallback(), 4, false},
        OutcomeCase{"no accessibility permission", dictation, "failed", false,
            [](AppStateRig& r) { answer(r, QStringLiteral("こんにちは")); },
            PasteResult::copiedOnly, {}, H::success, false, 1, true, false,
            QStringLiteral("⚠ 許可が無いため貼り付けできません（コピー済み）"), 4, false},
        OutcomeCase{"edit answered with the no-edit marker", edit, "all", false,
            [](AppStateRig& r) { answer(r, QStringLiteral("NO_EDIT")); }, PasteResult::pasted,
            {S::error}, H::none, false, 0, false, false,
            QStringLiteral("⚠ 編集指示を聞き取れませんでした（元の文はそのままです）"), 4, false},
        OutcomeCase{"empty text keeps the recording", dictation, "failed", false,
            [](AppStateRig& r) { answer(r, QString()); }, PasteResult::pasted, {S::error},
            H::failed, true, 0, false, false, noTranscript, 8, true},
        OutcomeCase{"empty text with retention none", dictation, "none", false,
            [](AppStateRig& r) { answer(r, QString()); }, PasteResult::pasted, {S::error},
            H::none, false, 0, false, false, noTranscript, 4, false},
        OutcomeCase{"empty edit", edit, "all", false, [](AppStateRig& r) { answer(r, QString()); },
            PasteResult::pasted, {S::error}, H::none, false, 0, false, false, noTranscript, 4,
            false},
        OutcomeCase{"AI failure keeps the recording", dictation, "all", false,
            [](AppStateRig& r) { r.gemini->then(throwing(serverError(500))); },
            PasteResult::pasted, {S::error}, H::failed, true, 0, false, false,
            shown(serverError(500)), 8, true},
        OutcomeCase{"AI failure of an edit", edit, "all", false,
            [](AppStateRig& r) { r.gemini->then(throwing(serverError(500))); },
            PasteResult::pasted, {S::error}, H::none, false, 0, false, false,
            shown(serverError(500)), 4, false},
        OutcomeCase{"AI failure with retention none", dictation, "none", false,
            [](AppStateRig& r) { r.gemini->then(throwing(serverError(500))); },
            PasteResult::pasted, {S::error}, H::none, false, 0, false, false,
            shown(serverError(500)), 4, false},
        OutcomeCase{"OpenAI formatting failure of a custom prompt", RecordingMode::custom(0),
            "failed", true,
            [](AppStateRig& r) {
                r.openAI->then([] {
                    return OpenAIGenerateResult{QStringLiteral("こんにちは"),
                        QStringLiteral("こんにちは"), QStringLiteral("http=429")};
                });
            },
            PasteResult::pasted, {S::error}, H::failed, true, 0, false, false,
            shown(OpenAIError::invalidResponse(0, QStringLiteral("http=429"))), 8, true},
        OutcomeCase{"history cannot be written", dictation, "all", false,
            [](AppStateRig& r) {
                answer(r, QStringLiteral("こんにちは"));
                QDir(r.dir.path()).mkdir(QStringLiteral("history.jsonl"));
            },
            PasteResult::pasted, {S::error}, H::none, false, 0, false, true,
            GeminiUserErrorMessage::unknown(), 4, false},
        OutcomeCase{"usage cannot be written", dictation, "failed", false,
            [](AppStateRig& r) {
                answer(r, QStringLiteral("こんにちは"));
                QDir(r.dir.path()).mkdir(QStringLiteral("stats.json"));
            },
            PasteResult::pasted, {S::error}, H::success, false, 0, false, false,
            GeminiUserErrorMessage::unknown(), 4, false}));

// ---- The request ----

TEST_F(DictationWorker, SendsTheM4AWithTheModePromptModelKeyAndLabel)
{
    rig.gemini->setDefault([] { return QStringLiteral("こんにちは"); });
    make(AppStateRig::configWith([](AppConfig& config) {
        config.customPrompts[2].prompt = QStringLiteral("英語に翻訳してください");
    }));
    dictate(RecordingMode::custom(2), 3);
    waitForEnd();

    ASSERT_EQ(rig.gemini->requestCount(), 1);
    const FakeAIRequest request = rig.gemini->requests().at(0);
    EXPECT_EQ(request.mimeType, QStringLiteral("audio/m4a"));
    EXPECT_EQ(request.audio, "M4A:" + *AppStateRig::tone(3).audio);
    EXPECT_TRUE(request.prompt.startsWith(QStringLiteral("英語に翻訳してください")));
    EXPECT_EQ(request.model,
        state().resolvedModelForExecution(QStringLiteral("default"), ModelUse::custom));
    EXPECT_EQ(request.apiKey, QStringLiteral("AIza-test-key"));
    EXPECT_EQ(request.contextMode, QStringLiteral("custom3"));
    EXPECT_EQ(request.audioSeconds, 3);
    EXPECT_EQ(rig.store->loadHistory(1).at(0).mode, QStringLiteral("custom3"));
    const QStringList lines = rig.logLines();
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(lines.size() - 2),
        QStringLiteral("done (custom3): 3.0s audio -> 5 chars in 0.0s"));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("mem: footprint=")));
}

TEST_F(DictationWorker, AFailedEncodingSendsTheWav)
{
    rig.uploadWriter->fail = true;
    rig.gemini->setDefault([] { return QStringLiteral("こんにちは"); });
    make();
    dictate();
    waitForEnd();
    ASSERT_EQ(rig.gemini->requestCount(), 1);
    EXPECT_EQ(rig.gemini->requests().at(0).mimeType, QStringLiteral("audio/wav"));
    EXPECT_EQ(rig.gemini->requests().at(0).audio, *AppStateRig::tone(2).audio);
    EXPECT_TRUE(rig.logLines().contains(
        QStringLiteral("audio encode failed: conversion failed, sending wav")));
}

// The M4A encoded while the recording ran is uploaded and kept; an encoder that failed
// midway leaves the recording to the encode after the stop.
struct StreamCase {
    const char* name;
    qint64 limit;
    // Silent chunks appended before the stop.
    int chunks;
    bool fails;
};

class DictationWorkerStream : public DictationWorker,
                              public ::testing::WithParamInterface<StreamCase> { };

TEST_P(DictationWorkerStream, SendsAndKeepsTheStreamedM4AUnlessTheStreamFailed)
{
    const StreamCase& c = GetParam();
    const QByteArray wav = *AppStateRig::tone(2).audio;
    const QByteArray streamed = M4AStreamEncoder(32000).finish(wav);
    ASSERT_FALSE(streamed.isEmpty());
    rig.gemini->setDefault([] { return QStringLiteral("こんにちは"); });
    make(AppStateRig::configWith(
        [](AppConfig& config) { config.audioRetention = QStringLiteral("all"); }));
    auto stream = std::make_shared<M4AStreamEncoder>(c.limit);
    for (int i = 0; i < c.chunks; ++i)
        stream->append(QByteArray(3200, '\0'));
    state().dictation().enterPhase(AppPhase::processing(RecordingMode::dictate(), 2));
    state().dictation().process(wav, 2, RecordingMode::dictate(), false, std::move(stream));
    waitForEnd();

    const QByteArray expected = c.fails ? "M4A:" + wav : streamed;
    ASSERT_EQ(rig.gemini->requestCount(), 1);
    EXPECT_EQ(rig.gemini->requests().at(0).mimeType, QStringLiteral("audio/m4a"));
    EXPECT_EQ(rig.gemini->requests().at(0).audio, expected);
    EXPECT_EQ(rig.uploadWriter->calls, c.fails ? 1 : 0);
    EXPECT_EQ(rig.logLines().contains(QStringLiteral("m4a stream FAILED; encoding after stop: ")
                  + M4AStreamError(M4AStreamError::Kind::tooLong).description()),
        c.fails);
    const QList<HistoryRecord> history = rig.store->loadHistory(1);
    ASSERT_EQ(history.size(), 1);
    ASSERT_TRUE(history.at(0).audio.has_value());
    EXPECT_EQ(rig.store->recordingData(*history.at(0).audio), expected);
}

INSTANTIATE_TEST_SUITE_P(Streams, DictationWorkerStream,
    ::testing::Values(StreamCase{"Taken", 32000, 0, false},
        // 3,200 samples against a limit of 1,600: the encoder fails midway.
        StreamCase{"RanPastItsLimit", 1600, 2, true}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return info.param.name; });

TEST_F(DictationWorker, ALiveFallbackSendsTheWavVerbatimToTheRecommendedModel)
{
    rig.gemini->setDefault([] { return QStringLiteral("こんにちは"); });
    make(AppStateRig::configWith(
        [](AppConfig& config) { config.dictateStyle = QStringLiteral("formal"); }));
    dictate(RecordingMode::dictate(), 2, true);
    waitForEnd();
    ASSERT_EQ(rig.gemini->requestCount(), 1);
    const FakeAIRequest request = rig.gemini->requests().at(0);
    EXPECT_EQ(request.mimeType, QStringLiteral("audio/wav"));
    EXPECT_EQ(rig.uploadWriter->calls, 0);
    EXPECT_EQ(request.model,
        state().resolvedModelForExecution(ModelCatalog::recommendedModelID(), ModelUse::dictate));
    EXPECT_EQ(rig.store->loadHistory(1).at(0).mode, QStringLiteral("verbatim"));
}

TEST_F(DictationWorker, TheDictionaryCorrectsDictationsButNotEdits)
{
    DictionaryEntry entry;
    entry.surface = QStringLiteral("Vocapel");
    entry.wrongs = {QStringLiteral("ボカペル")};
    rig.store->saveDictionary({entry});
    rig.gemini->setDefault([] { return QStringLiteral("ボカペルです"); });
    make();
    dictate(RecordingMode::dictate());
    waitForEnd();
    dictate(RecordingMode::edit());
    waitForEnd();
    ASSERT_EQ(pastes.size(), 2);
    EXPECT_EQ(pastes.at(0).text, QStringLiteral("Vocapelです"));
    EXPECT_EQ(pastes.at(1).text, QStringLiteral("ボカペルです"));
}

TEST_F(DictationWorker, TheStatusShowsElapsedSecondsAndEighteenCharactersWithBlanksForBreaks)
{
    rig.gemini->then([] { return QStringLiteral("一二三四五\n六七八九十一二三四五六七八九十"); });
    make(AppStateRig::configWith([](AppConfig& config) { config.copyToClipboard = false; }));
    rig.gemini->hold();
    dictate();
    ASSERT_TRUE(rig.gemini->waitForRequests(1));
    rig.clock.advance(1.23);
    rig.gemini->open();
    waitForEnd();
    EXPECT_EQ(state().dictation().statusText(),
        QStringLiteral("✓ 1.2s「一二三四五 六七八九十一二三四五六七…」"));
    ASSERT_EQ(pastes.size(), 1);
    EXPECT_TRUE(pastes.at(0).restoreClipboard);
    EXPECT_NEAR(rig.store->loadHistory(1).at(0).elapsed, 1.2, 1e-9);
}

// ---- Blocked answers ----

TEST_F(DictationWorker, ABlockedAnswerIsRetriedOnceWithAFreshKey)
{
    rig.gemini->then(throwing(GeminiError::blocked(QStringLiteral("OTHER"), 200, QString())));
    rig.gemini->then([] { return QStringLiteral("こんにちは"); });
    make();
    rig.gemini->hold();
    dictate();
    ASSERT_TRUE(rig.gemini->waitForRequests(1));
    rig.geminiKey = QStringLiteral("AIza-second-key");
    rig.gemini->open();
    waitForEnd();

    ASSERT_EQ(rig.gemini->requestCount(), 2);
    EXPECT_EQ(rig.gemini->requests().at(1).apiKey, QStringLiteral("AIza-second-key"));
    EXPECT_EQ(rig.logLines().count(QStringLiteral("api blocked reason=OTHER, retrying once")), 1);
    EXPECT_EQ(pastes.size(), 1);
    // The blocked answer is recorded nowhere.
    EXPECT_EQ(state().failures().geminiOutcomes().outcomes().size(), 1);
    EXPECT_TRUE(state().failures().recordingFailureTracker().failures.isEmpty());
    EXPECT_EQ(rig.store->loadHistory(10).size(), 1);
}

TEST_F(DictationWorker, ASecondBlockIsAFailureAndALiveFallbackIsNeverRetried)
{
    rig.gemini->setDefault(
        throwing(GeminiError::blocked(QStringLiteral("SAFETY"), 200, QString())));
    make();
    for (const bool fallback : {false, true}) {
        SCOPED_TRACE(fallback);
        rig.clock.advance(1);
        const qsizetype before = rig.gemini->requestCount();
        dictate(RecordingMode::dictate(), 2, fallback);
        waitForEnd();
        EXPECT_EQ(rig.gemini->requestCount() - before, fallback ? 1 : 2);
        EXPECT_EQ(state().dictation().statusHint(), retryHint);
        EXPECT_EQ(rig.store->loadHistory(1).at(0).ts, ts());
    }
}

// ---- Stale jobs ----

TEST_F(DictationWorker, ACancelDuringTheRequestDropsTheResult)
{
    rig.gemini->setDefault([] { return QStringLiteral("こんにちは"); });
    make();
    rig.gemini->hold();
    dictate();
    ASSERT_TRUE(rig.gemini->waitForRequests(1));
    state().dictation().cancel(false);
    EXPECT_FALSE(state().dictation().busy());
    // A later job of another kind takes the busy flag; the stale one must not clear it.
    state().dictation().claimProcessing(QUuid::createUuid());
    rig.newLogLines();
    rig.gemini->open();
    waitForLogLine(QStringLiteral("result discarded (canceled, dictate)"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(state().dictation().busy());
    EXPECT_THAT(pastes, IsEmpty());
    EXPECT_THAT(rig.store->loadHistory(10), IsEmpty());
    EXPECT_EQ(rig.store->usageSummary(rig.clock.now()).todayRequests, 0);
    EXPECT_EQ(state().dictation().statusText(), QStringLiteral("✕ 中止しました"));
}

TEST_F(DictationWorker, OfTwoQuickDictationsOnlyTheSecondIsPasted)
{
    rig.gemini->then([] { return QStringLiteral("一回目"); });
    rig.gemini->then([] { return QStringLiteral("二回目"); });
    make();
    rig.gemini->hold();
    dictate();
    ASSERT_TRUE(rig.gemini->waitForRequests(1));
    dictate();
    ASSERT_TRUE(rig.gemini->waitForRequests(2));
    rig.gemini->open();
    waitForEnd();
    waitForLogLine(QStringLiteral("result discarded (canceled, dictate)"));
    ASSERT_EQ(pastes.size(), 1);
    const QList<HistoryRecord> history = rig.store->loadHistory(10);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.at(0).text, pastes.at(0).text);
}

TEST_F(DictationWorker, AFailureOfAStaleJobShowsNothing)
{
    rig.gemini->setDefault(throwing(serverError(500)));
    make();
    rig.gemini->hold();
    dictate();
    ASSERT_TRUE(rig.gemini->waitForRequests(1));
    state().dictation().cancel(true);
    const QString idle = state().dictation().statusText();
    rig.gemini->open();
    // The stale job's outcome is handled on the main thread before it counts as done.
    ASSERT_TRUE(rig.waitForJobs());
    EXPECT_EQ(rig.gemini->requestCount(), 1);
    EXPECT_EQ(state().dictation().statusText(), idle);
    EXPECT_THAT(rig.sound->played, IsEmpty());
    EXPECT_THAT(rig.store->loadHistory(10), IsEmpty());
}

// ---- Answers quoting the key ----

TEST(DictationWorkerAnswer, AKeyTheServiceQuotesBackIsMaskedInTheLogTheHistoryAndTheMessage)
{
    const QString geminiKey = QStringLiteral("AIza-quoted-secret-key");
    const QString openAIKey = QStringLiteral("sk-proj-quoted-secret-key");
    for (const bool openAI : {false, true}) {
        SCOPED_TRACE(openAI ? "OpenAI" : "Gemini");
        AppStateRig rig;
        // Only the key of the provider under test: "default" picks the provider by key.
        rig.geminiKey = openAI ? std::nullopt : std::optional(geminiKey);
        rig.openAIKey = openAI ? std::optional(openAIKey) : std::nullopt;
        const QString key = openAI ? openAIKey : geminiKey;
        LocalHttpServer server;
        // A refusal that repeats the request's key, in its message and in an address.
        const QByteArray body = openAI
            ? R"({"error":{"message":"Incorrect API key provided: )" + key.toUtf8()
                + R"(","type":"invalid_request_error","code":"invalid_request"}})"
            : GeminiBodies::error(400, QStringLiteral("FAILED_PRECONDITION"),
                "Refused POST /v1beta/models/m:generateContent?key=" + key);
        server.setResponder(
            [&body](const RecordedRequest&) { return ScriptedReply::json(400, body); });
        RealServices real;
        if (openAI)
            real.openAI = std::make_shared<OpenAIClient>(
                std::make_shared<QtHttpSession>(), 10ms, server.origin());
        else
            real.gemini = std::make_shared<GeminiClient>(
                std::make_shared<QtHttpSession>(), 10ms, server.origin());
        AppState& state = rig.make(AppStateRig::configWith([&](AppConfig& config) {
            if (openAI)
                config.model = ModelCatalog::openAIDefaultModelID();
        }),
            real);
        state.dictation().enterPhase(AppPhase::processing(RecordingMode::dictate(), 2));
        state.dictation().process(*AppStateRig::tone(2).audio, 2, RecordingMode::dictate(), false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.dictation().isProcessing(); }, waitMs));
        ASSERT_TRUE(rig.waitForJobs());

        ASSERT_FALSE(server.requests().isEmpty()) << state.dictation().statusText().toStdString();
        const QString log = rig.logLines().join('\n');
        EXPECT_TRUE(log.contains(QStringLiteral("worker FAILED (dictate): HTTP 400")))
            << log.toStdString();
        const QList<HistoryRecord> history = rig.store->loadHistory(10);
        ASSERT_EQ(history.size(), 1);
        ASSERT_TRUE(history.at(0).error.has_value());
        for (const QString& text : {log, *history.at(0).error, state.dictation().statusText(),
                 QString::fromUtf8(
                     FileSupport::readBytes(rig.dir.filePath(QStringLiteral("history.jsonl")))
                         .value_or(QByteArray()))}) {
            EXPECT_FALSE(text.contains(key)) << text.toStdString();
        }
        EXPECT_TRUE(log.contains(APIKeyMasking::masked(key))) << log.toStdString();
    }
}

// ---- Gemini-only bookkeeping ----

TEST_F(DictationWorker, AGeminiRateLimitSetsTheRecentErrorTrackerAndPanel)
{
    rig.gemini->setDefault(throwing(rateLimit()));
    make();
    dictate();
    waitForEnd();
    ASSERT_TRUE(state().failures().recentAPIError().has_value());
    EXPECT_EQ(state().failures().recentAPIError()->kind.type, RecentAPIErrorKind::Type::rateLimit);
    EXPECT_EQ(state().failures().recentAPIError()->failedRecordTimestamp, ts());
    EXPECT_EQ(state().failures().recentAPIError()->quotaID,
        QStringLiteral("GenerateRequestsPerDayPerProjectPerModel-FreeTier"));
    EXPECT_EQ(state().failures().recordingFailureTracker().failures.value(ts()).count, 1);
    EXPECT_EQ(state().failures().geminiOutcomes().outcomes().size(), 1);
    EXPECT_TRUE(state().failures().failureDialogContent().has_value());
    EXPECT_TRUE(rig.logLines().contains(
        QStringLiteral("worker FAILED (dictate): ") + GeminiErrorLog::description(rateLimit())));
}

TEST_F(DictationWorker, AnOpenAIFailureClearsTheRecentErrorAndLeavesTheGeminiBooksAlone)
{
    rig.openAIKey = QStringLiteral("sk-test");
    rig.openAI->setDefault(
        []() -> OpenAIGenerateResult { throw OpenAIError::invalidResponse(500, QString()); });
    make(AppStateRig::configWith(
        [](AppConfig& config) { config.model = ModelCatalog::openAIDefaultModelID(); }));
    state().failures().updateRecentAPIError(RecentAPIError{RecentAPIErrorKind{}, rig.clock.now()});
    dictate();
    waitForEnd();
    EXPECT_EQ(state().failures().recentAPIError(), std::nullopt);
    EXPECT_TRUE(state().failures().geminiOutcomes().outcomes().isEmpty());
    EXPECT_TRUE(state().failures().recordingFailureTracker().failures.isEmpty());
    EXPECT_EQ(state().failures().failureDialogContent(), std::nullopt);
}

TEST_F(DictationWorker, ASuccessClearsTheRecentErrorAndRecordsTheTrackerSuccess)
{
    rig.gemini->setDefault([] { return QStringLiteral("こんにちは"); });
    make();
    state().failures().updateRecentAPIError(RecentAPIError{RecentAPIErrorKind{}, rig.clock.now()});
    dictate();
    waitForEnd();
    EXPECT_EQ(state().failures().recentAPIError(), std::nullopt);
    EXPECT_EQ(state().failures().recordingFailureTracker().successes.value(ts()), rig.clock.now());
    EXPECT_EQ(state().history().usage().todayRequests, 1);
}

// Three dictations through OpenAI, then two through Gemini: Google saw two requests, and
// its free-tier card counts those two, short of the allowance and without its warning.
TEST_F(DictationWorker, TheFreeTierCardCountsOnlyTheRequestsSentToGemini)
{
    rig.openAIKey = QStringLiteral("sk-test");
    rig.openAI->setDefault([] {
        return OpenAIGenerateResult{QStringLiteral("こんにちは"), {}, {}};
    });
    rig.gemini->setDefault([] { return QStringLiteral("こんにちは"); });
    make(AppStateRig::configWith(
        [](AppConfig& config) { config.model = ModelCatalog::openAIDefaultModelID(); }));
    for (int request = 0; request < 3; ++request) {
        dictate();
        waitForEnd();
    }
    AppConfig config = state().config();
    config.model = QStringLiteral("gemini-3.8-flash");
    state().setConfig(config);
    for (int request = 0; request < 2; ++request) {
        dictate();
        waitForEnd();
    }

    EXPECT_EQ(state().history().usage().todayRequests, 5);
    EXPECT_EQ(state().history().usage().todayGeminiRequests, 2);
    const std::optional<UsageCardContent> card = state().failures().homeUsageCardContent();
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(
        card->bars.at(0).title, QStringLiteral("Google の無料枠の目安\u30002 / 5 回（今日）"));
    EXPECT_EQ(card->bars.at(0).value, 2);
    EXPECT_EQ(card->googleFreeTierWarning, std::nullopt);
    EXPECT_EQ(state().failures().tierAssessment().today, 2);
}

// ---- The published history ----

class DictationHistory : public DictationWorker {
protected:
    // A full history shown by the state, then one record written behind its back: only a
    // reload of the file shows that one.
    void makeWithHistoryWrittenBehindItsBack()
    {
        for (int n = 0; n < DataStore::historyLimit; ++n) {
            HistoryRecord record;
            record.ts = DataStore::historyTimestamp(rig.clock.now().addDays(-1).addSecs(n));
            record.text = QStringLiteral("記録%1").arg(n);
            rig.store->addHistory(record);
        }
        make();
        shown = state().history().history();
        ASSERT_EQ(shown.size(), DataStore::historyLimit);
        HistoryRecord behind;
        behind.ts = DataStore::historyTimestamp(rig.clock.now().addSecs(-1));
        behind.text = QStringLiteral("手書き");
        FileSupport::appendBytes(
            rig.store->filePath(QStringLiteral("history.jsonl")), behind.toJsonLine() + '\n');
    }
    bool showsTheRecordWrittenBehindItsBack()
    {
        for (const HistoryRecord& record : rig.state().history().history()) {
            if (record.text == QStringLiteral("手書き"))
                return true;
        }
        return false;
    }

    static QStringList texts(const QList<HistoryRecord>& records)
    {
        QStringList texts;
        for (const HistoryRecord& record : records)
            texts.append(record.text);
        return texts;
    }

    QList<HistoryRecord> shown;
};

// The paste follows the storage at once, and the other program asks us for the clipboard
// while it runs: the state shows the record the job wrote without reading the file again.
TEST_F(DictationHistory, TheWrittenRecordGoesOnTopOfTheShownHistoryWithoutAReload)
{
    makeWithHistoryWrittenBehindItsBack();
    rig.gemini->then([] { return QStringLiteral("こんにちは"); });
    dictate();
    waitForEnd();
    ASSERT_TRUE(rig.waitForJobs());

    const QList<HistoryRecord> history = state().history().history();
    ASSERT_EQ(history.size(), DataStore::historyLimit);
    EXPECT_EQ(history.first().text, QStringLiteral("こんにちは"));
    EXPECT_TRUE(history.first() == rig.store->loadHistory(1).first());
    EXPECT_EQ(texts(history.mid(1)), texts(shown.first(DataStore::historyLimit - 1)));
    EXPECT_TRUE(history.mid(1) == shown.first(DataStore::historyLimit - 1));
    EXPECT_FALSE(showsTheRecordWrittenBehindItsBack());
    EXPECT_EQ(state().history().usage().todayRequests, 1);
}

// A record too long to be read back cannot be shown as written: the history is read again,
// on the pool.
TEST_F(DictationHistory, ARecordTheHistoryCannotReadBackReloadsItInTheBackground)
{
    makeWithHistoryWrittenBehindItsBack();
    const QString longText(DataStore::maxHistoryLineBytes, QLatin1Char('a'));
    rig.gemini->then([longText] { return longText; });
    dictate();
    waitForEnd();
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsTheRecordWrittenBehindItsBack(); }, waitMs));
    ASSERT_TRUE(rig.waitForJobs());
    EXPECT_EQ(
        texts(state().history().history()), texts(rig.store->loadHistory(DataStore::historyLimit)));
}

// ---- Quit ----

struct QuitCase {
    const char* name;
    bool openAI;
    // Where the pool step is held while the state goes: in the request, or before it,
    // encoding the upload (the key is then read after the state is gone).
    bool inRequest;
};

class DictationQuit : public DictationWorker, public ::testing::WithParamInterface<QuitCase> { };

// A quit destroys the state while the job's pool step runs. The step must reach nothing
// of the state: it reads the key and sends the request with services of its own, and lets
// go of them when it ends.
TEST_P(DictationQuit, APoolStepOutlivesTheStateOnServicesItHolds)
{
    const QuitCase& c = GetParam();
    if (c.openAI) {
        rig.openAIKey = QStringLiteral("sk-test");
        make(AppStateRig::configWith(
            [](AppConfig& config) { config.model = ModelCatalog::openAIDefaultModelID(); }));
    } else {
        make();
    }
    const auto requests
        = [&] { return c.openAI ? rig.openAI->requests() : rig.gemini->requests(); };
    // Who holds the client besides the rig.
    const auto otherHolders
        = [&] { return (c.openAI ? rig.openAI.use_count() : rig.gemini.use_count()) - 1; };
    const auto hold = [&](bool held) {
        if (!c.inRequest)
            held ? rig.uploadWriter->hold() : rig.uploadWriter->open();
        else if (c.openAI)
            held ? rig.openAI->hold() : rig.openAI->open();
        else
            held ? rig.gemini->hold() : rig.gemini->open();
    };
    hold(true);
    dictate();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return c.inRequest ? !requests().isEmpty() : rig.uploadWriter->started() == 1; },
        waitMs));

    rig.destroy();
    EXPECT_GT(otherHolders(), 0) << "the running step keeps its client";
    hold(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherHolders() == 0; }, waitMs));
    const QList<FakeAIRequest> sent = requests();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.at(0).apiKey, c.openAI ? *rig.openAIKey : *rig.geminiKey);
    EXPECT_TRUE(sent.at(0).audio.startsWith("M4A:"));
    // Its outcome finds the state gone.
    QCoreApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(WhereTheQuitFindsIt, DictationQuit,
    ::testing::Values(QuitCase{"geminiEncoding", false, false},
        QuitCase{"geminiRequest", false, true}, QuitCase{"openAIEncoding", true, false},
        QuitCase{"openAIRequest", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
