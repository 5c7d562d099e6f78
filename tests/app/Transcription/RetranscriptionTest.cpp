#include "Transcription/Retranscription.h"
#include "Dictation/DictationSession.h"
#include "Dictation/PromptBuilder.h"
#include "Failures/FailureGuidance.h"
#include "History/History.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/Gemini/GeminiHTTPErrorResponse.h"
#include "Providers/GeminiErrorLog.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Providers/ModelCatalog.h"
#include "Providers/OpenAI/OpenAIError.h"
#include "Settings/CustomPromptConfig.h"
#include "Settings/DictateStyle.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"

#include "fakes/FakeLiveClient.h"
#include "fakes/FakeRecordingAudioWriter.h"
#include "fakes/FakeSoundPlayer.h"
#include "support/AppStateRig.h"
#include "support/FileTranscriptionRuns.h"
#include "support/GeminiBodies.h"
#include "support/ImmutableDirectory.h"
#include "support/Mocks.h"
#include "support/QtPrinters.h"
#include "support/TestAudio.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::_;
using ::testing::IsEmpty;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

constexpr int waitMs = 10000;
const QString retryHint
    = QStringLiteral("録音は残っています。↻ でもう一度文字起こし、他をクリックで履歴");
const QString copiedStatus = QStringLiteral("✓ 再文字起こし完了（コピーしました）");
const QString liveModel = QStringLiteral("gemini-3.5-transcribe-live");
const QString answerText = QStringLiteral("新しい文章です");

struct Paste {
    QString text;
    bool restoreClipboard;
};

GeminiError serverError()
{
    return GeminiError::response(GeminiHTTPErrorResponse::parse(
        500, QString::fromUtf8(GeminiBodies::error(500, QStringLiteral("INTERNAL")))));
}

template <typename Result, typename Error> std::function<Result()> throwing(Error error)
{
    return [error]() -> Result { throw error; };
}

class Retranscription : public ::testing::Test {
protected:
    AppState& make(const std::function<void(AppConfig&)>& change = [](AppConfig&) {})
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
        rig.gemini->setDefault([] { return answerText; });
        return rig.makeQuiet(AppStateRig::configWith(change));
    }
    AppState& state() { return rig.state(); }
    vocapel::Retranscription& retranscription() { return rig.state().retranscription(); }

    // A failed dictation whose recording was kept as a WAV file, stored in the history.
    HistoryRecord keep(std::optional<QString> mode = std::nullopt,
        const QString& extension = QStringLiteral("wav"))
    {
        HistoryRecord record;
        record.ts = DataStore::historyTimestamp(rig.clock.now());
        record.dur = 2.5;
        record.elapsed = 1.2;
        record.mode = std::move(mode);
        record.failed = true;
        record.error = QStringLiteral("⚠ 通信に失敗しました");
        record.original = QStringLiteral("元の文");
        record.audio = QStringLiteral("rec-%1.%2").arg(++m_recordings).arg(extension);
        QDir(rig.dir.path()).mkpath(QStringLiteral("recordings"));
        QFile file(recordingPath(*record.audio));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(recording);
        file.close();
        rig.store->addHistory(record);
        // Each record its own time stamp.
        rig.clock.advance(60);
        return record;
    }
    QString recordingPath(const QString& name) const
    {
        return QDir(rig.dir.path()).filePath(QStringLiteral("recordings/") + name);
    }
    HistoryRecord stored(const QString& ts)
    {
        for (const HistoryRecord& record : rig.store->loadHistory(DataStore::historyLimit)) {
            if (record.ts == ts)
                return record;
        }
        ADD_FAILURE() << "no record " << ts.toStdString();
        return {};
    }
    void waitForEnd()
    {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !retranscription().retranscribingHistoryTimestamp(); }, waitMs))
            << rig.logLines().join('\n').toStdString();
    }
    bool logged(const QString& line) const { return rig.logLines().contains(line); }
    QStringList loggedWith(const QString& prefix) const
    {
        QStringList found;
        for (const QString& line : rig.logLines())
            if (line.startsWith(prefix))
                found.append(line);
        return found;
    }

    AppStateRig rig;
    const QByteArray recording = toneWav(16000, 1, 2.5);
    PasteResult pasteResult = PasteResult::pasted;
    QList<Paste> pastes;
    QStringList copied;

private:
    int m_recordings = 0;
};

// ---- Model and prompt ----

struct ModelCase {
    const char* name;
    QString configuredModel;
    QString dictateStyle;
    std::optional<QString> mode;
    QString model;
    bool openAI;
    // The style of the dictation prompt; none for the custom slot 2 or the formal prompt.
    std::optional<DictateStyle> style;
    bool customSlot2;
};

void PrintTo(const ModelCase& c, std::ostream* out)
{
    *out << c.name;
}

class RetranscriptionModel : public Retranscription,
                             public ::testing::WithParamInterface<ModelCase> { };

TEST_P(RetranscriptionModel, SendsTheRecordingWithTheModelAndPromptOfItsMode)
{
    const ModelCase& c = GetParam();
    rig.openAIKey = QStringLiteral("sk-test");
    rig.openAI->setDefault([] { return OpenAIGenerateResult{answerText, answerText, {}}; });
    make([&](AppConfig& config) {
        config.model = c.configuredModel;
        config.dictateStyle = c.dictateStyle;
        config.customPrompts = CustomPromptConfig::normalized({});
        config.customPrompts[1].prompt = QStringLiteral("英語に訳してください");
    });
    rig.store->saveDictionary(
        {DictionaryEntry{DictionaryEntry::newID(), QStringLiteral("ボカペル"), QString(), {}}});
    rig.store->appendExample(QStringLiteral("えーと会議は"), QStringLiteral("会議は"));
    const HistoryRecord record = keep(c.mode);
    EXPECT_EQ(retranscription().retranscriptionModel(record), c.model);

    retranscription().performRetranscription(record, RetranscriptionDelivery::copy, false);
    waitForEnd();

    const QList<FakeAIRequest> requests
        = c.openAI ? rig.openAI->requests() : rig.gemini->requests();
    EXPECT_EQ(c.openAI ? rig.gemini->requestCount() : rig.openAI->requestCount(), 0);
    ASSERT_EQ(requests.size(), 1);
    const FakeAIRequest& sent = requests.at(0);
    const QList<DictionaryEntry> dictionary = rig.store->loadDictionary();
    const QString examples = rig.store->loadExamples(6, 8000);
    QString prompt;
    if (c.style)
        prompt = PromptBuilder::buildDictatePrompt(*c.style, dictionary, examples);
    else if (c.customSlot2)
        prompt
            = PromptBuilder::buildCustomPrompt(QStringLiteral("英語に訳してください"), dictionary);
    else
        prompt = PromptBuilder::buildPrompt(dictionary, examples);
    EXPECT_EQ(sent.model, c.model);
    EXPECT_EQ(sent.prompt, prompt);
    EXPECT_EQ(sent.audio, recording);
    EXPECT_EQ(sent.mimeType, QStringLiteral("audio/wav"));
    EXPECT_EQ(sent.contextMode, QStringLiteral("retry"));
    EXPECT_EQ(sent.audioSeconds, 2.5);
    EXPECT_EQ(sent.apiKey, c.openAI ? QStringLiteral("sk-test") : QStringLiteral("AIza-test-key"));
    if (c.openAI)
        EXPECT_EQ(sent.transcribeHint, PromptBuilder::buildTranscribeHint(dictionary));
    EXPECT_EQ(stored(record.ts).text, answerText);
    const UsageSummary usage = rig.store->usageSummary(rig.clock.now());
    EXPECT_EQ(usage.todayRequests, 1);
    EXPECT_EQ(usage.todayGeminiRequests, c.openAI ? 0 : 1);
}

const QString gemini = ModelCatalog::recommendedModelID();
const QString transcribeOnly = ModelCatalog::openAITranscribeModelID();
const QString luna = ModelCatalog::openAIDefaultModelID();

INSTANTIATE_TEST_SUITE_P(Table, RetranscriptionModel,
    ::testing::Values(ModelCase{"light record whatever the style setting", gemini, "verbatim",
                          "light", gemini, false, DictateStyle::light, false},
        ModelCase{"record without mode takes the style setting", gemini, "light", std::nullopt,
            gemini, false, DictateStyle::light, false},
        ModelCase{"record without mode, formal setting", gemini, "formal", std::nullopt, gemini,
            false, DictateStyle::formal, false},
        ModelCase{"verbatim record", gemini, "formal", "verbatim", gemini, false,
            DictateStyle::verbatim, false},
        ModelCase{"an edit gets the formal prompt", gemini, "light", "edit", gemini, false,
            std::nullopt, false},
        ModelCase{"another mode gets the formal prompt", gemini, "light", "dictate", gemini, false,
            std::nullopt, false},
        ModelCase{"custom slot", "gemini-3.6-flash", "formal", "custom2", "gemini-3.6-flash", false,
            std::nullopt, true},
        ModelCase{"live setting: live record verbatim with the recommended model", liveModel,
            "formal", "live", gemini, false, DictateStyle::verbatim, false},
        ModelCase{"live setting: custom record with the recommended model", liveModel, "formal",
            "custom2", gemini, false, std::nullopt, true},
        ModelCase{"transcription-only setting: custom record to the formatting model",
            transcribeOnly, "formal", "custom2", luna, true, std::nullopt, true},
        ModelCase{"transcription-only setting: edit to the formatting model", transcribeOnly,
            "formal", "edit", luna, true, std::nullopt, false},
        ModelCase{"transcription-only setting: dictation stays transcription-only", transcribeOnly,
            "light", std::nullopt, transcribeOnly, true, DictateStyle::light, false},
        ModelCase{"OpenAI formatting model", luna, "formal", "light", luna, true,
            DictateStyle::light, false}));

TEST_F(Retranscription, AnM4ARecordingGoesAsM4AAndTheDictionaryCorrectsEveryKind)
{
    make();
    rig.store->saveDictionary({DictionaryEntry{DictionaryEntry::newID(), QStringLiteral("ボカペル"),
        QString(), {QStringLiteral("ぼかぺる")}}});
    rig.gemini->setDefault([] { return QStringLiteral("ぼかぺるで書きました"); });
    const HistoryRecord record = keep(QStringLiteral("custom1"), QStringLiteral("m4a"));
    retranscription().performRetranscription(record, RetranscriptionDelivery::copy, false);
    waitForEnd();
    EXPECT_EQ(rig.gemini->requests().at(0).mimeType, QStringLiteral("audio/m4a"));
    EXPECT_EQ(stored(record.ts).text, QStringLiteral("ボカペルで書きました"));
    EXPECT_EQ(copied, QStringList{QStringLiteral("ボカペルで書きました")});
}

// ---- Success, retention and delivery ----

struct RetentionCase {
    const char* name;
    QString retention;
    bool keepsRecording;
};

void PrintTo(const RetentionCase& c, std::ostream* out)
{
    *out << c.name;
}

class RetranscriptionRetention : public Retranscription,
                                 public ::testing::WithParamInterface<RetentionCase> { };

TEST_P(RetranscriptionRetention, ACopyStoresTheTextCountsUsageAndKeepsTheFileOnlyForAll)
{
    const RetentionCase& c = GetParam();
    make([&](AppConfig& config) { config.audioRetention = c.retention; });
    const HistoryRecord record = keep(QStringLiteral("light"));
    ASSERT_TRUE(retranscription().canRetranscribe(record));
    rig.gemini->hold();
    const double startedAt = rig.clock.referenceSeconds();
    retranscription().performRetranscription(record, RetranscriptionDelivery::copy, false);
    ASSERT_TRUE(rig.gemini->waitForRequests(1));
    // A copy runs beside the state machine: idle, not busy, no token.
    EXPECT_EQ(retranscription().retranscribingHistoryTimestamp(), record.ts);
    EXPECT_FALSE(retranscription().canRetranscribe(record));
    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    EXPECT_FALSE(state().dictation().busy());
    rig.clock.advance(1.26);
    rig.gemini->open();
    waitForEnd();

    HistoryRecord expected = record;
    expected.text = answerText;
    expected.elapsed = 1.3;
    expected.failed.reset();
    expected.error.reset();
    if (!c.keepsRecording)
        expected.audio.reset();
    EXPECT_EQ(stored(record.ts), expected);
    EXPECT_EQ(QFile::exists(recordingPath(*record.audio)), c.keepsRecording);
    EXPECT_EQ(retranscription().canRetranscribe(stored(record.ts)), c.keepsRecording);
    // The state never showed the record (it was stored behind its back): a reload on the
    // pool publishes it.
    ASSERT_TRUE(rig.waitForJobs());
    EXPECT_EQ(state().history().history(), rig.store->loadHistory(DataStore::historyLimit));
    EXPECT_EQ(state().history().usage().todayRequests, 1);
    EXPECT_EQ(state().history().usage().todaySeconds, 2.5);
    EXPECT_EQ(copied, QStringList{answerText});
    EXPECT_THAT(pastes, IsEmpty());
    EXPECT_EQ(rig.sound->played, QList<SoundEvent>{SoundEvent::done});
    EXPECT_EQ(state().dictation().phase(), AppPhase::done(startedAt + 1.26 + 3));
    EXPECT_EQ(state().dictation().statusText(), copiedStatus);
    EXPECT_EQ(
        state().failures().recordingFailureTracker().successes.value(record.ts), rig.clock.now());
    EXPECT_TRUE(logged(QStringLiteral("retranscription done: ") + record.ts + ", 7 chars"));
    EXPECT_EQ(loggedWith(QStringLiteral("mem: ")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, RetranscriptionRetention,
    ::testing::Values(RetentionCase{"none", "none", false},
        RetentionCase{"failed", "failed", false}, RetentionCase{"all", "all", true}));

struct PasteCase {
    const char* name;
    QString answer;
    double seconds;
    bool copyToClipboard;
    PasteResult result;
    QString status;
    double elapsed;
};

void PrintTo(const PasteCase& c, std::ostream* out)
{
    *out << c.name;
}

class RetranscriptionPaste : public Retranscription,
                             public ::testing::WithParamInterface<PasteCase> { };

TEST_P(RetranscriptionPaste, APasteRunsAsProcessingAndEndsWithItsStatus)
{
    const PasteCase& c = GetParam();
    pasteResult = c.result;
    make([&](AppConfig& config) { config.copyToClipboard = c.copyToClipboard; });
    rig.gemini->setDefault([text = c.answer] { return text; });
    const HistoryRecord record = keep(QStringLiteral("custom3"));
    rig.gemini->hold();
    const double startedAt = rig.clock.referenceSeconds();
    retranscription().retryFailedTranscription(record.ts, RetranscriptionDelivery::paste, false);
    ASSERT_TRUE(rig.gemini->waitForRequests(1));
    EXPECT_EQ(state().dictation().phase(), AppPhase::processing(RecordingMode::custom(2), 2.5));
    EXPECT_TRUE(state().dictation().statusText().startsWith(QStringLiteral("✨ 整えています… (")));
    EXPECT_TRUE(state().dictation().busy());
    EXPECT_TRUE(state().dictation().isProcessing());
    rig.clock.advance(c.seconds);
    rig.gemini->open();
    waitForEnd();

    ASSERT_EQ(pastes.size(), 1);
    EXPECT_EQ(pastes.at(0).restoreClipboard, !c.copyToClipboard);
    EXPECT_EQ(stored(record.ts).text, c.answer);
    EXPECT_EQ(stored(record.ts).elapsed, c.elapsed);
    EXPECT_EQ(state().dictation().statusText(), c.status);
    const bool pasted = c.result == PasteResult::pasted;
    EXPECT_EQ(state().dictation().phase(),
        pasted ? AppPhase::done(startedAt + c.seconds + 3)
               : AppPhase::error(startedAt + c.seconds + 4));
    EXPECT_FALSE(state().dictation().busy());
    EXPECT_FALSE(state().dictation().isProcessing());
    const QString done = QStringLiteral("retry done: ") + record.ts + QStringLiteral(", ")
        + QString::number(c.answer.size()) + QStringLiteral(" chars");
    QStringList expectedLines;
    if (!pasted)
        expectedLines.append(QStringLiteral("paste skipped: accessibility permission missing"));
    expectedLines.append(done);
    QStringList lines = rig.logLines().filter(QStringLiteral("paste skipped"));
    lines += loggedWith(QStringLiteral("retry done: "));
    EXPECT_EQ(lines, expectedLines);
}

INSTANTIATE_TEST_SUITE_P(Table, RetranscriptionPaste,
    ::testing::Values(
        PasteCase{"short text with a line break", QStringLiteral("一行目\n二行目"), 2.34, true,
            PasteResult::pasted, QStringLiteral("✓ 2.3s「一行目 二行目…」"), 2.3},
        PasteCase{"long text cut at 18", QStringLiteral("あいうえおかきくけこさしすせそたちつてと"),
            12.96, false, PasteResult::pasted,
            QStringLiteral("✓ 13.0s「あいうえおかきくけこさしすせそたちつ…」"), 13.0},
        PasteCase{"no accessibility permission", answerText, 1, true, PasteResult::copiedOnly,
            QStringLiteral("⚠ 許可が無いため貼り付けできません（コピー済み）"), 1.0}));

TEST_F(Retranscription, ACancelDuringAPasteDropsTheResult)
{
    make();
    const HistoryRecord record = keep();
    rig.gemini->hold();
    retranscription().retryFailedTranscription(record.ts, RetranscriptionDelivery::paste, false);
    ASSERT_TRUE(rig.gemini->waitForRequests(1));
    state().dictation().cancel(true);
    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    rig.gemini->open();
    waitForEnd();

    EXPECT_TRUE(logged(QStringLiteral("retry canceled by user")));
    EXPECT_THAT(pastes, IsEmpty());
    EXPECT_THAT(copied, IsEmpty());
    EXPECT_EQ(stored(record.ts), record);
    EXPECT_TRUE(QFile::exists(recordingPath(*record.audio)));
    EXPECT_EQ(state().history().usage().todayRequests, 0);
    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    EXPECT_THAT(rig.sound->played, IsEmpty());
}

TEST_F(Retranscription, ACopyFinishingWhileADictationProcessesIsDropped)
{
    make();
    const HistoryRecord record = keep();
    rig.gemini->hold();
    retranscription().performRetranscription(record, RetranscriptionDelivery::copy, false);
    ASSERT_TRUE(rig.gemini->waitForRequests(1));
    const QUuid dictation = QUuid::createUuid();
    state().dictation().claimProcessing(dictation);
    rig.gemini->open();
    waitForEnd();
    EXPECT_TRUE(logged(QStringLiteral("retry canceled by user")));
    EXPECT_THAT(copied, IsEmpty());
    EXPECT_EQ(stored(record.ts), record);
    // The dictation's token is never cleared by another request.
    EXPECT_TRUE(state().dictation().isProcessing(dictation));
}

// ---- Copy delivery beside a dictation that records ----

struct BesideCase {
    const char* name;
    std::function<void(AppStateRig&)> arrange;
    bool succeeds;
};

void PrintTo(const BesideCase& c, std::ostream* out)
{
    *out << c.name;
}

class RetranscriptionBesideRecording : public Retranscription,
                                       public ::testing::WithParamInterface<BesideCase> { };

TEST_P(RetranscriptionBesideRecording, KeepsTheDictationsPhaseMuteAndLiveSession)
{
    const BesideCase& c = GetParam();
    auto live = std::make_shared<FakeLiveClient>();
    rig.liveClientFactory = [live](const QString&) { return live; };
    rig.openAIKey = QStringLiteral("sk-test");
    make([](AppConfig& config) {
        config.model = liveModel;
        config.muteWhileRecording = true;
    });
    c.arrange(rig);
    const HistoryRecord record = keep(QStringLiteral("light"));
    rig.gemini->hold();
    retranscription().performRetranscription(record, RetranscriptionDelivery::copy, false);
    ASSERT_TRUE(rig.gemini->waitForRequests(1));
    ASSERT_TRUE(rig.startRecording());
    ASSERT_TRUE(state().dictation().isLiveSession());
    ASSERT_TRUE(rig.muter->muted);
    const AppPhase recording = state().dictation().phase();
    const QList<SoundEvent> sounds = rig.sound->played;
    rig.gemini->open();
    waitForEnd();

    EXPECT_EQ(state().dictation().phase(), recording);
    EXPECT_TRUE(state().dictation().isLiveSession());
    EXPECT_TRUE(rig.muter->muted);
    EXPECT_EQ(rig.sound->played, sounds);
    EXPECT_TRUE(state().dictation().statusText().startsWith(QStringLiteral("録音中 ")));
    if (c.succeeds) {
        EXPECT_EQ(copied, QStringList{answerText});
        EXPECT_EQ(stored(record.ts).text, answerText);
        EXPECT_TRUE(logged(QStringLiteral("retranscription done: ") + record.ts + ", 7 chars"));
    } else {
        EXPECT_THAT(copied, IsEmpty());
        EXPECT_EQ(
            stored(record.ts).error, GeminiUserErrorMessage::presentation(serverError()).message);
        EXPECT_EQ(loggedWith(QStringLiteral("retranscription FAILED: ")).size(), 1);
    }
    ASSERT_TRUE(rig.waitForJobs());
    EXPECT_EQ(state().history().history(), rig.store->loadHistory(DataStore::historyLimit));
}

INSTANTIATE_TEST_SUITE_P(Table, RetranscriptionBesideRecording,
    ::testing::Values(BesideCase{"success", [](AppStateRig&) {}, true},
        BesideCase{"failure",
            [](AppStateRig& r) { r.gemini->setDefault(throwing<QString>(serverError())); },
            false}));

// ---- Failures ----

struct FailureCase {
    const char* name;
    std::optional<QString> mode;
    bool openAI;
    std::function<void(AppStateRig&)> arrange;
    bool reopen;
    QString message;
    bool panel;
    bool recentError;
    bool failedLine;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.name;
}

class RetranscriptionFailure : public Retranscription,
                               public ::testing::WithParamInterface<FailureCase> { };

TEST_P(RetranscriptionFailure, StoresTheErrorKeepsTheRecordingAndOffersTheRetry)
{
    const FailureCase& c = GetParam();
    rig.openAIKey = QStringLiteral("sk-test");
    make([&](AppConfig& config) {
        config.model
            = c.openAI ? ModelCatalog::openAIDefaultModelID() : ModelCatalog::recommendedModelID();
    });
    c.arrange(rig);
    const HistoryRecord record = keep(c.mode);
    const double startedAt = rig.clock.referenceSeconds();
    retranscription().retryFailedTranscription(record.ts, RetranscriptionDelivery::paste, c.reopen);
    waitForEnd();

    HistoryRecord expected = record;
    expected.error = c.message;
    EXPECT_EQ(stored(record.ts), expected);
    EXPECT_TRUE(QFile::exists(recordingPath(*record.audio)));
    EXPECT_THAT(pastes, IsEmpty());
    EXPECT_EQ(rig.sound->played, QList<SoundEvent>{SoundEvent::error});
    EXPECT_EQ(state().dictation().phase(), AppPhase::error(startedAt + 8));
    EXPECT_EQ(state().dictation().statusText(),
        c.message.startsWith(QStringLiteral("⚠")) ? c.message : QStringLiteral("⚠ ") + c.message);
    EXPECT_EQ(state().dictation().statusHint(), retryHint);
    EXPECT_EQ(state().dictation().floatingBarRetryRecordID(), record.ts);
    EXPECT_FALSE(state().dictation().busy());
    EXPECT_EQ(state().history().usage().todayRequests, 0);
    EXPECT_EQ(state().failures().failureDialogContent().has_value(), c.panel);
    if (c.panel)
        EXPECT_EQ(state().failures().failureDialogContent()->failedRecordID, record.ts);
    EXPECT_EQ(state().failures().recentAPIError().has_value(), c.recentError);
    if (c.recentError)
        EXPECT_EQ(state().failures().recentAPIError()->failedRecordTimestamp, record.ts);
    EXPECT_EQ(state().failures().recordingFailureTracker().failures.value(record.ts).count,
        c.openAI ? 0 : 1);
    EXPECT_EQ(loggedWith(QStringLiteral("retranscription FAILED: ")).size(), c.failedLine ? 1 : 0);
    // The recording stays for another try.
    EXPECT_TRUE(retranscription().canRetranscribe(stored(record.ts)));
}

const QString serverMessage = GeminiUserErrorMessage::presentation(serverError()).message;
const OpenAIError openAIFailure = OpenAIError::invalidResponse(500, QString());
const QString formatFailureMessage = GeminiUserErrorMessage::presentation(
    OpenAIError::invalidResponse(0, QStringLiteral("http=429")))
                                         .message;

OpenAIGenerateResult formattingFailed()
{
    return OpenAIGenerateResult{QStringLiteral("生の文字起こし"), QStringLiteral("生の文字起こし"),
        QStringLiteral("http=429")};
}

INSTANTIATE_TEST_SUITE_P(Table, RetranscriptionFailure,
    ::testing::Values(
        FailureCase{"Gemini error from the panel reopens it", std::nullopt, false,
            [](AppStateRig& r) { r.gemini->setDefault(throwing<QString>(serverError())); }, true,
            serverMessage, true, true, true},
        FailureCase{"Gemini error from the bar", std::nullopt, false,
            [](AppStateRig& r) { r.gemini->setDefault(throwing<QString>(serverError())); }, false,
            serverMessage, false, true, true},
        FailureCase{"OpenAI error never opens the panel", std::nullopt, true,
            [](AppStateRig& r) {
                r.openAI->setDefault(throwing<OpenAIGenerateResult>(openAIFailure));
            },
            true, GeminiUserErrorMessage::presentation(openAIFailure).message, false, false, true},
        FailureCase{"formatting failure of a custom record", QStringLiteral("custom1"), true,
            [](AppStateRig& r) { r.openAI->setDefault(formattingFailed); }, false,
            formatFailureMessage, false, false, true},
        FailureCase{"empty answer", std::nullopt, false,
            [](AppStateRig& r) { r.gemini->setDefault([] { return QString(); }); }, false,
            GeminiUserErrorMessage::noTranscript(), false, false, false}));

// A correction saved from the history page while the record's retranscription runs is the
// record's text from then on: the failure adds its error to it rather than writing back the
// text the run started from.
TEST_F(Retranscription, AFailureKeepsACorrectionSavedWhileItsRequestRan)
{
    make();
    rig.gemini->setDefault(throwing<QString>(serverError()));
    HistoryRecord record = keep();
    record.failed.reset();
    record.error.reset();
    record.text = QStringLiteral("きょうの会議");
    ASSERT_TRUE(rig.store->replaceHistory(record));
    state().history().refreshHistory();
    rig.gemini->hold();
    retranscription().performRetranscription(record, RetranscriptionDelivery::copy, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.gemini->requestCount() == 1; }, waitMs));

    // Every question of the learning is answered "いいえ": only the correction is stored.
    state().history().learnFromCorrection(record, QStringLiteral("今日の会議"));
    rig.alerts->answerAll();
    ASSERT_EQ(stored(record.ts).text, QStringLiteral("今日の会議"));
    rig.gemini->open();
    waitForEnd();

    HistoryRecord expected = record;
    expected.text = QStringLiteral("今日の会議");
    expected.error = serverMessage;
    EXPECT_EQ(stored(record.ts), expected);
}

TEST_F(Retranscription, AFormattingFailureOfADictationPastesTheTranscriptThenWarns)
{
    rig.openAIKey = QStringLiteral("sk-test");
    make([](AppConfig& config) { config.model = ModelCatalog::openAIDefaultModelID(); });
    rig.openAI->setDefault(formattingFailed);
    const HistoryRecord record = keep(QStringLiteral("light"));
    retranscription().retryFailedTranscription(record.ts, RetranscriptionDelivery::paste, false);
    waitForEnd();
    ASSERT_EQ(pastes.size(), 1);
    EXPECT_EQ(pastes.at(0).text, QStringLiteral("生の文字起こし"));
    EXPECT_EQ(stored(record.ts).text, QStringLiteral("生の文字起こし"));
    EXPECT_EQ(state().dictation().statusText(), APIKeyMessages::formattingFallback());
    EXPECT_TRUE(state().dictation().phase().is<AppPhase::Error>());
    EXPECT_TRUE(logged(QStringLiteral("openai format fallback used")));
}

TEST_F(Retranscription, AMissingKeyOfTheDictationModelStopsBeforeAnything)
{
    rig.geminiKey.reset();
    rig.openAIKey = QStringLiteral("sk-test");
    make([](AppConfig& config) { config.model = ModelCatalog::recommendedModelID(); });
    const HistoryRecord record = keep();
    retranscription().performRetranscription(record, RetranscriptionDelivery::copy, false);
    EXPECT_EQ(rig.sound->played, QList<SoundEvent>{SoundEvent::error});
    EXPECT_EQ(state().dictation().statusText(),
        QStringLiteral("⚠ APIキーが未設定です（設定ページで入力してください）"));
    EXPECT_EQ(state().dictation().statusHint(), std::nullopt);
    EXPECT_EQ(retranscription().retranscribingHistoryTimestamp(), std::nullopt);
    EXPECT_EQ(rig.gemini->requestCount() + rig.openAI->requestCount(), 0);
    EXPECT_EQ(stored(record.ts), record);
}

// ---- Storage failures ----

TEST_F(Retranscription, AFailedUsageCountAfterTheHistoryWriteKeepsTheNewText)
{
    make([](AppConfig& config) { config.audioRetention = QStringLiteral("none"); });
    const HistoryRecord record = keep();
    ASSERT_TRUE(QDir(rig.dir.path()).mkdir(QStringLiteral("stats.json")));
    retranscription().performRetranscription(record, RetranscriptionDelivery::copy, false);
    waitForEnd();
    EXPECT_EQ(stored(record.ts).text, answerText);
    EXPECT_EQ(stored(record.ts).audio, std::nullopt);
    EXPECT_FALSE(QFile::exists(recordingPath(*record.audio)));
    EXPECT_EQ(copied, QStringList{answerText});
    EXPECT_EQ(state().dictation().statusText(), copiedStatus);
    EXPECT_EQ(loggedWith(QStringLiteral("retranscription usage update FAILED: ")).size(), 1);
    EXPECT_THAT(loggedWith(QStringLiteral("retranscription FAILED")), IsEmpty());
}

TEST_F(Retranscription, AHistoryThatCannotBeRewrittenIsAFailureThatKeepsTheRecording)
{
    make([](AppConfig& config) { config.audioRetention = QStringLiteral("none"); });
    const HistoryRecord record = keep();
    // The log must exist before the folder freezes: lines are only appended then.
    state().logger().log(QStringLiteral("test: freezing the data folder"));
    ImmutableDirectory frozen(rig.dir.path());
    if (!frozen.active())
        GTEST_SKIP() << "the immutable flag cannot be set here";
    retranscription().performRetranscription(record, RetranscriptionDelivery::copy, false);
    waitForEnd();
    EXPECT_EQ(stored(record.ts), record);
    EXPECT_TRUE(QFile::exists(recordingPath(*record.audio)));
    EXPECT_THAT(copied, IsEmpty());
    EXPECT_EQ(rig.sound->played, QList<SoundEvent>{SoundEvent::error});
    EXPECT_EQ(state().dictation().statusHint(), retryHint);
    EXPECT_EQ(loggedWith(QStringLiteral("retranscription history update FAILED: ")).size(), 1);
    EXPECT_EQ(loggedWith(QStringLiteral("retranscription FAILED: ")).size(), 1);
}

TEST_F(Retranscription, AnUndeletableRecordingIsOnlyLogged)
{
    make([](AppConfig& config) { config.audioRetention = QStringLiteral("failed"); });
    const HistoryRecord record = keep();
    ImmutableDirectory frozen(QDir(rig.dir.path()).filePath(QStringLiteral("recordings")));
    if (!frozen.active())
        GTEST_SKIP() << "the immutable flag cannot be set here";
    retranscription().performRetranscription(record, RetranscriptionDelivery::copy, false);
    waitForEnd();
    EXPECT_EQ(stored(record.ts).text, answerText);
    EXPECT_EQ(stored(record.ts).audio, std::nullopt);
    EXPECT_EQ(state().dictation().statusText(), copiedStatus);
    EXPECT_EQ(loggedWith(QStringLiteral("retranscription audio delete FAILED: ")).size(), 1);
}

// ---- Who may start ----

TEST_F(Retranscription, OnlyOneRunsAtATimeAndAnUnknownRecordDoesNothing)
{
    make();
    const HistoryRecord first = keep();
    const HistoryRecord second = keep();
    rig.gemini->hold();
    retranscription().performRetranscription(first, RetranscriptionDelivery::copy, false);
    ASSERT_TRUE(rig.gemini->waitForRequests(1));
    retranscription().performRetranscription(second, RetranscriptionDelivery::copy, false);
    retranscription().retryFailedTranscription(second.ts, RetranscriptionDelivery::paste, false);
    EXPECT_EQ(retranscription().retranscribingHistoryTimestamp(), first.ts);
    rig.gemini->open();
    waitForEnd();
    EXPECT_EQ(rig.gemini->requestCount(), 1);

    retranscription().retryFailedTranscription(
        QStringLiteral("1999-01-01 00:00:00"), RetranscriptionDelivery::paste, false);
    EXPECT_EQ(retranscription().retranscribingHistoryTimestamp(), std::nullopt);
    EXPECT_EQ(state().dictation().phase(), AppPhase::done(rig.clock.referenceSeconds() + 3));
}

struct GateCase {
    const char* name;
    std::function<void(AppState&, HistoryRecord&, const QString& path, FileTranscriptionRuns&)>
        arrange;
};

void PrintTo(const GateCase& c, std::ostream* out)
{
    *out << c.name;
}

class RetranscriptionGate : public Retranscription,
                            public ::testing::WithParamInterface<GateCase> { };

TEST_P(RetranscriptionGate, RefusesSilently)
{
    make();
    HistoryRecord record = keep();
    FileTranscriptionRuns runs(rig);
    GetParam().arrange(state(), record, recordingPath(*record.audio), runs);
    const qsizetype requests = rig.gemini->requestCount();
    EXPECT_FALSE(retranscription().canRetranscribe(record));
    retranscription().performRetranscription(record, RetranscriptionDelivery::copy, false);
    EXPECT_EQ(retranscription().retranscribingHistoryTimestamp(), std::nullopt);
    EXPECT_THAT(rig.sound->played, IsEmpty());
    // A started request would keep a job active until its outcome is handled; a file run
    // held at the client ends once it is let go.
    rig.gemini->open();
    ASSERT_TRUE(rig.waitForJobs());
    EXPECT_EQ(rig.gemini->requestCount(), requests);
}

INSTANTIATE_TEST_SUITE_P(Table, RetranscriptionGate,
    ::testing::Values(GateCase{"no recording named",
                          [](AppState&, HistoryRecord& r, const QString&, FileTranscriptionRuns&) {
                              r.audio.reset();
                          }},
        GateCase{"recording file gone",
            [](AppState&, HistoryRecord&, const QString& path, FileTranscriptionRuns&) {
                QFile::remove(path);
            }},
        GateCase{"busy",
            [](AppState& s, HistoryRecord&, const QString&, FileTranscriptionRuns&) {
                s.dictation().claimProcessing(QUuid::createUuid());
            }},
        GateCase{"file transcription running",
            [](AppState&, HistoryRecord&, const QString&, FileTranscriptionRuns& runs) {
                ASSERT_TRUE(runs.hold(QStringLiteral("talk.m4a")));
            }},
        GateCase{"recording",
            [](AppState& s, HistoryRecord&, const QString&, FileTranscriptionRuns&) {
                s.dictation().enterPhase(AppPhase::recording(RecordingMode::dictate(), 0));
            }},
        GateCase{
            "processing", [](AppState& s, HistoryRecord&, const QString&, FileTranscriptionRuns&) {
                s.dictation().enterPhase(AppPhase::processing(RecordingMode::dictate(), 2));
            }}));

// ---- Failure panel ----

TEST_F(Retranscription, ASuccessClosesThePanelShowingItsRecord)
{
    make();
    const HistoryRecord record = keep();
    state().failures().showFailureDialog(
        RecentAPIErrorKind::serverBusy(), std::nullopt, record.ts, false, std::nullopt);
    ASSERT_TRUE(state().failures().failureDialogContent().has_value());
    retranscription().performRetranscription(record, RetranscriptionDelivery::copy, false);
    waitForEnd();
    EXPECT_EQ(state().failures().failureDialogContent(), std::nullopt);
}

TEST_F(Retranscription, AnEmptyAnswerRewritesTheShownPanelsCause)
{
    make();
    rig.gemini->setDefault([] { return QString(); });
    const HistoryRecord record = keep();
    state().failures().showFailureDialog(RecentAPIErrorKind::serverBusy(), std::nullopt,
        QStringLiteral("2000-01-01 00:00:00"), false, std::nullopt);
    ASSERT_TRUE(state().failures().failureDialogContent().has_value());
    retranscription().performRetranscription(record, RetranscriptionDelivery::copy, false);
    waitForEnd();
    ASSERT_TRUE(state().failures().failureDialogContent().has_value());
    EXPECT_EQ(
        state().failures().failureDialogContent()->cause, GeminiUserErrorMessage::noTranscript());
    EXPECT_EQ(state().failures().failureDialogContent()->googleMessage, std::nullopt);
}

// ---- Lifetime ----

TEST_F(Retranscription, ARequestMayOutliveTheState)
{
    make();
    const HistoryRecord record = keep();
    rig.gemini->hold();
    retranscription().performRetranscription(record, RetranscriptionDelivery::copy, false);
    ASSERT_TRUE(rig.gemini->waitForRequests(1));
    rig.destroy();
    rig.gemini->open();
    // The job holds the store until it has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.store.use_count() == 1; }, waitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(stored(record.ts), record);
    EXPECT_THAT(copied, IsEmpty());
}

// ---- The object alone ----

// The object over its own fakes: a data store with a kept recording, a Gemini client, key
// stores, a clipboard, a sound player and a log of its own. The state gives only the
// dictation's phase and flags, the status line, the configuration and models, the outcome
// bookkeeping, the clocks and the jobs.
class RetranscriptionAlone : public ::testing::Test {
protected:
    void SetUp() override
    {
        state = &rig.makeQuiet();
        ON_CALL(*geminiKeychain, value()).WillByDefault(Return(QStringLiteral("AIza-own-key")));
        ON_CALL(*paster, copy(_)).WillByDefault([this](const QString& text) {
            copied.append(text);
        });
        record.ts = DataStore::historyTimestamp(rig.clock.now());
        record.dur = 2.5;
        record.failed = true;
        record.error = QStringLiteral("⚠ 通信に失敗しました");
        record.audio = QStringLiteral("rec-1.wav");
        QDir(storeDir.path()).mkpath(QStringLiteral("recordings"));
        QFile file(storeDir.filePath(QStringLiteral("recordings/rec-1.wav")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(recording);
        file.close();
        store->addHistory(record);
        retranscription = std::make_unique<vocapel::Retranscription>(*state, store, gemini,
            std::make_shared<FakeOpenAIClient>(), geminiKeychain,
            std::make_shared<NiceMock<MockKeychainStore>>(), paster, sound, store->logger());
    }

    HistoryRecord stored() const { return store->loadHistory(DataStore::historyLimit).first(); }

    AppStateRig rig;
    AppState* state = nullptr;
    QTemporaryDir storeDir;
    std::shared_ptr<DataStore> store = std::make_shared<DataStore>(
        storeDir.path(), std::make_shared<FakeRecordingAudioWriter>());
    std::shared_ptr<FakeGeminiClient> gemini = std::make_shared<FakeGeminiClient>();
    std::shared_ptr<NiceMock<MockKeychainStore>> geminiKeychain
        = std::make_shared<NiceMock<MockKeychainStore>>();
    std::shared_ptr<NiceMock<MockPasting>> paster = std::make_shared<NiceMock<MockPasting>>();
    std::shared_ptr<FakeSoundPlayer> sound = std::make_shared<FakeSoundPlayer>();
    const QByteArray recording = toneWav(16000, 1, 2.5);
    HistoryRecord record;
    QStringList copied;
    std::unique_ptr<vocapel::Retranscription> retranscription;
};

TEST_F(RetranscriptionAlone, ACopySendsItsOwnRecordingWithItsOwnKeyAndStoresTheText)
{
    gemini->then([] { return QStringLiteral("もう一度話しました"); });
    ASSERT_TRUE(retranscription->canRetranscribe(record));

    retranscription->performRetranscription(record, RetranscriptionDelivery::copy, false);
    EXPECT_EQ(retranscription->retranscribingHistoryTimestamp(), record.ts);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !retranscription->retranscribingHistoryTimestamp(); }, waitMs));

    ASSERT_EQ(gemini->requestCount(), 1);
    EXPECT_EQ(gemini->requests().first().audio, recording);
    EXPECT_EQ(gemini->requests().first().apiKey, QStringLiteral("AIza-own-key"));
    EXPECT_EQ(rig.gemini->requestCount(), 0) << "the state's client untouched";
    EXPECT_EQ(stored().text, QStringLiteral("もう一度話しました"));
    EXPECT_EQ(stored().error, std::nullopt);
    EXPECT_EQ(copied, QStringList{QStringLiteral("もう一度話しました")});
    EXPECT_EQ(sound->played, QList<SoundEvent>{SoundEvent::done});
    EXPECT_TRUE(rig.sound->played.isEmpty());
    EXPECT_EQ(state->dictation().statusText(), copiedStatus);
}

TEST_F(RetranscriptionAlone, AnAnswerArrivingAfterTheObjectIsGoneIsDropped)
{
    gemini->hold();
    retranscription->performRetranscription(record, RetranscriptionDelivery::copy, false);
    ASSERT_TRUE(gemini->waitForRequests(1));

    retranscription.reset();
    gemini->open();
    ASSERT_TRUE(rig.waitForJobs());
    QCoreApplication::processEvents();

    EXPECT_EQ(stored(), record);
    EXPECT_THAT(copied, IsEmpty());
    EXPECT_TRUE(sound->played.isEmpty());
}

} // namespace
