#include "Dictation/DictationSession.h"
#include "Dictation/FileTranscriptionMessages.h"
#include "Dictation/PromptBuilder.h"
#include "Failures/FailureGuidance.h"
#include "History/History.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/Gemini/GeminiHTTPErrorResponse.h"
#include "Providers/GeminiErrorLog.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Providers/OpenAI/OpenAIError.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Transcription/FileTranscription.h"
#include "support/AppStateRig.h"
#include "support/FileTranscriptionRuns.h"
#include "support/GeminiBodies.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;
using ::testing::ElementsAre;
using ::testing::NiceMock;
using ::testing::Return;

namespace {

const QString openAIFileModel = QStringLiteral("gpt-6-luna");
constexpr const char* geminiModel = "gemini-3.8-flash";
constexpr const char* openAIModel = "gpt-6-luna";

class AppStateFileTranscription : public ::testing::Test {
protected:
    AppStateFileTranscription()
    {
        auto loader = std::make_shared<NiceMock<MockAudioDurationLoading>>();
        ON_CALL(*loader, duration(::testing::_)).WillByDefault(Return(12.34));
        rig.durationLoader = loader;
    }

    AppState& make(const AppConfig& config = AppConfig::defaults())
    {
        return rig.makeQuiet(config);
    }
    AppState& state() { return rig.state(); }
    FileTranscription& files() { return rig.state().fileTranscription(); }

    // A file of `size` bytes (sparse beyond its first bytes) in the files folder.
    QUrl file(const QString& name, qint64 size = 64)
    {
        QFile out(folder.filePath(name));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray(qMin<qint64>(size, 64), 'a'));
        if (size > 64)
            EXPECT_TRUE(out.resize(size));
        return QUrl::fromLocalFile(out.fileName());
    }

    void waitUntilIdle()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !files().isFileTranscriptionProcessing(); }));
    }
    // Waits until every job has finished and its outcome has been handed back.
    void settle()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return state().jobs().activeCount() == 0; }));
        QCoreApplication::processEvents();
    }

    QList<QJsonObject> historyLines() const
    {
        QFile history(QDir(rig.dir.path()).filePath(QStringLiteral("history.jsonl")));
        QList<QJsonObject> lines;
        if (!history.open(QIODevice::ReadOnly))
            return lines;
        for (const QByteArray& line : history.readAll().split('\n')) {
            if (!line.isEmpty())
                lines.append(QJsonDocument::fromJson(line).object());
        }
        return lines;
    }

    // Fills the page's fields as earlier runs leave them: a result from "old.m4a", then an
    // answer of nothing, both through the OpenAI formatting fallback.
    void earlierResult()
    {
        ASSERT_TRUE(runs.finishWithFallback(QStringLiteral("old.m4a"), QStringLiteral("前の結果")));
        ASSERT_TRUE(runs.finishWithFallback(QStringLiteral("quiet.wav"), QString()));
        ASSERT_EQ(files().fileTranscriptionResult(), QStringLiteral("前の結果"));
        ASSERT_EQ(files().fileTranscriptionSourceFilename(), QStringLiteral("old.m4a"));
        ASSERT_EQ(files().fileTranscriptionError(), FileTranscriptionMessages::unrecognized());
        rig.newLogLines();
    }

    AppStateRig rig;
    FileTranscriptionRuns runs{rig};
    QTemporaryDir folder;
    std::shared_ptr<FakeGeminiClient>& gemini = rig.gemini;
    std::shared_ptr<FakeOpenAIClient>& openAI = rig.openAI;
};

GeminiError rateLimit()
{
    return GeminiError::response(GeminiHTTPErrorResponse::parse(429,
        QString::fromUtf8(GeminiBodies::rateLimit(
            QStringLiteral("GenerateRequestsPerDayPerProjectPerModel"), QStringLiteral("37s")))));
}

// ---- Start checks ----

struct RefusalCase {
    const char* name;
    // The file: a name in the files folder, with a size; or a URL as given.
    const char* fileName;
    qint64 size;
    const char* url;
    bool geminiKey;
    bool openAIKey;
    // The file model; the recommended entry when none.
    const char* model;
    std::optional<QString> error;
    const char* logLine;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class AppStateFileTranscriptionRefusal : public AppStateFileTranscription,
                                         public ::testing::WithParamInterface<RefusalCase> { };

TEST_P(AppStateFileTranscriptionRefusal, SwitchesPageAndShowsWhyKeepingTheResult)
{
    const RefusalCase& c = GetParam();
    if (!c.geminiKey)
        rig.geminiKey.reset();
    if (c.openAIKey)
        rig.openAIKey = QStringLiteral("sk-test");
    make(AppStateRig::configWith([&](AppConfig& config) {
        if (c.model)
            config.fileModel = QString::fromUtf8(c.model);
    }));
    earlierResult();
    const qsizetype geminiRequests = gemini->requestCount();
    const qsizetype openAIRequests = openAI->requestCount();
    const QString name = QString::fromUtf8(c.fileName ? c.fileName : "");
    QUrl url;
    if (c.url) {
        url = QUrl(QString::fromUtf8(c.url));
    } else if (name.endsWith(u'/')) {
        ASSERT_TRUE(QDir(folder.path()).mkdir(name.chopped(1)));
        url = QUrl::fromLocalFile(folder.filePath(name.chopped(1)));
    } else if (c.size >= 0) {
        url = file(name, c.size);
    } else {
        url = QUrl::fromLocalFile(folder.filePath(name));
    }

    files().transcribeFile(url);

    EXPECT_EQ(state().shell().selectedPage(), MainPage::fileTranscription);
    EXPECT_EQ(files().fileTranscriptionError(), c.error);
    EXPECT_FALSE(files().fileTranscriptionUsedFallback());
    EXPECT_FALSE(files().isFileTranscriptionProcessing());
    EXPECT_EQ(files().fileTranscriptionResult(), QStringLiteral("前の結果"));
    EXPECT_EQ(files().fileTranscriptionSourceFilename(), QStringLiteral("old.m4a"));
    EXPECT_FALSE(files().fileTranscriptionToken().has_value());
    const QStringList lines = rig.newLogLines();
    if (c.logLine) {
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines.first().startsWith(QString::fromUtf8(c.logLine)))
            << lines.first().toStdString();
    } else {
        EXPECT_TRUE(lines.isEmpty()) << lines.join(u'\n').toStdString();
    }
    EXPECT_EQ(gemini->requestCount(), geminiRequests);
    EXPECT_EQ(openAI->requestCount(), openAIRequests);
}

constexpr qint64 limit = 15'728'640;
constexpr const char* sizeLookupFailed = "file transcription size lookup FAILED: ";

INSTANTIATE_TEST_SUITE_P(Cases, AppStateFileTranscriptionRefusal,
    ::testing::Values(
        // The format is tested before the key.
        RefusalCase{"TextWithoutKeys", "notes.txt", 10, nullptr, false, false, nullptr,
            FileTranscriptionMessages::unsupportedFormat(), nullptr},
        RefusalCase{"AacFile", "talk.aac", 10, nullptr, true, false, nullptr,
            FileTranscriptionMessages::unsupportedFormat(), nullptr},
        RefusalCase{"GeminiModelOnlyOpenAIKey", "a.mp3", 10, nullptr, false, true, geminiModel,
            FileTranscriptionMessages::missingAPIKey(), nullptr},
        RefusalCase{"OpenAIModelOnlyGeminiKey", "a.mp3", 10, nullptr, true, false, openAIModel,
            FileTranscriptionMessages::missingOpenAIAPIKey(), nullptr},
        // The key is tested before the size.
        RefusalCase{"HugeWithoutKey", "huge.wav", 99'999'999, nullptr, false, false, geminiModel,
            FileTranscriptionMessages::missingAPIKey(), nullptr},
        // Without any key the recommended entry asks for the OpenAI key.
        RefusalCase{"NoKeyAtAll", "a.wav", 10, nullptr, false, false, nullptr,
            FileTranscriptionMessages::missingOpenAIAPIKey(), nullptr},
        RefusalCase{"OneByteOverTheLimit", "big.m4a", limit + 1, nullptr, true, false, nullptr,
            FileTranscriptionMessages::fileTooLarge(), nullptr},
        RefusalCase{"FolderNamedLikeAudio", "folder.mp3/", 0, nullptr, true, false, nullptr,
            FileTranscriptionMessages::fileTooLarge(), nullptr},
        RefusalCase{"MissingFile", "gone.mp3", -1, nullptr, true, false, nullptr,
            GeminiUserErrorMessage::unknown(), sizeLookupFailed},
        RefusalCase{"WebAddress", nullptr, 0, "https://example.com/talk.mp3", true, false, nullptr,
            GeminiUserErrorMessage::unknown(), sizeLookupFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppStateFileTranscription, AFileOfExactlyTheLimitIsAccepted)
{
    make();
    gemini->hold();
    files().transcribeFile(file(QStringLiteral("edge.wav"), limit));

    EXPECT_TRUE(files().isFileTranscriptionProcessing());
    EXPECT_EQ(files().fileTranscriptionFilename(), QStringLiteral("edge.wav"));
    EXPECT_EQ(files().fileTranscriptionError(), std::nullopt);
    ASSERT_TRUE(gemini->waitForRequests(1));
    EXPECT_EQ(gemini->requests().first().audio.size(), limit);
    gemini->open();
    waitUntilIdle();
}

TEST_F(AppStateFileTranscription, RequestsWhileProcessingChangeNothing)
{
    make();
    earlierResult();
    gemini->hold();
    gemini->then([] { return QStringLiteral("一つ目"); });
    files().transcribeFile(file(QStringLiteral("first.mp3")));
    ASSERT_TRUE(gemini->waitForRequests(1));
    state().shell().selectPage(MainPage::history);
    const std::optional<QString> error = files().fileTranscriptionError();

    // A second file while the first runs.
    files().transcribeFile(file(QStringLiteral("second.txt")));
    EXPECT_EQ(state().shell().selectedPage(), MainPage::history);
    EXPECT_EQ(files().fileTranscriptionError(), error);
    EXPECT_EQ(files().fileTranscriptionFilename(), QStringLiteral("first.mp3"));
    gemini->open();
    waitUntilIdle();
    EXPECT_EQ(files().fileTranscriptionResult(), QStringLiteral("一つ目"));

    // A file while a dictation is being sent.
    state().shell().selectPage(MainPage::history);
    state().dictation().enterPhase(AppPhase::processing(RecordingMode::dictate(), 3));
    files().transcribeFile(file(QStringLiteral("third.txt")));
    EXPECT_EQ(state().shell().selectedPage(), MainPage::history);
    EXPECT_EQ(files().fileTranscriptionError(), error);
    EXPECT_FALSE(files().isFileTranscriptionProcessing());
    EXPECT_EQ(gemini->requests().size(), 1);
}

TEST_F(AppStateFileTranscription, AFileDropDiscardsTheRunningRecording)
{
    make(AppStateRig::configWith([](AppConfig& c) { c.hotkey = QStringLiteral("a+b+hyper"); }));
    state().dictation().handleHotkeyPressed(RecordingMode::dictate(), rig.clock.referenceSeconds());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return state().dictation().phase().is<AppPhase::Recording>(); }));
    rig.newLogLines();
    gemini->then([] { return QStringLiteral("結果"); });

    files().transcribeFile(file(QStringLiteral("talk.mp3")));

    EXPECT_EQ(state().dictation().phase(), AppPhase::idle());
    EXPECT_EQ(rig.recorder->stops(), 1);
    EXPECT_TRUE(files().isFileTranscriptionProcessing());
    waitUntilIdle();
    EXPECT_EQ(files().fileTranscriptionResult(), QStringLiteral("結果"));
    EXPECT_EQ(
        rig.newLogLines().first(), QStringLiteral("recording discarded for file transcription"));
}

// ---- Runs ----

TEST_F(AppStateFileTranscription, AStandardGeminiRunIsStoredWithoutModeAndPublished)
{
    DictionaryEntry entry;
    entry.surface = QStringLiteral("ボカペル");
    entry.wrongs = {QStringLiteral("ぼかぺる")};
    rig.store->saveDictionary({entry});
    make();
    state().failures().updateRecentAPIError(
        RecentAPIError{RecentAPIErrorKind::rateLimit(), rig.clock.now()});
    gemini->then([] { return QStringLiteral("ぼかぺるで話しました"); });
    const QUrl url = file(QStringLiteral("Talk.MP3"), 1000);

    files().transcribeFile(url);
    EXPECT_EQ(files().fileTranscriptionFilename(), QStringLiteral("Talk.MP3"));
    rig.clock.advance(2.5);
    waitUntilIdle();

    ASSERT_EQ(gemini->requests().size(), 1);
    const FakeAIRequest request = gemini->requests().first();
    EXPECT_EQ(request.audio.size(), 1000);
    EXPECT_EQ(request.mimeType, QStringLiteral("audio/mp3"));
    EXPECT_EQ(request.prompt, PromptBuilder::buildPrompt({entry}, QString()));
    EXPECT_EQ(request.model,
        state().resolvedModelForExecution(AppConfig::defaults().fileModel, ModelUse::file));
    EXPECT_EQ(request.apiKey, QStringLiteral("AIza-test-key"));
    EXPECT_EQ(request.contextMode, QStringLiteral("file"));
    EXPECT_DOUBLE_EQ(request.audioSeconds, 12.34);

    EXPECT_EQ(files().fileTranscriptionResult(), QStringLiteral("ボカペルで話しました"));
    EXPECT_EQ(files().fileTranscriptionSourceFilename(), QStringLiteral("Talk.MP3"));
    EXPECT_EQ(files().fileTranscriptionFilename(), QString());
    EXPECT_EQ(files().fileTranscriptionError(), std::nullopt);
    EXPECT_FALSE(files().fileTranscriptionUsedFallback());
    EXPECT_EQ(state().failures().recentAPIError(), std::nullopt);
    EXPECT_FALSE(files().fileTranscriptionToken().has_value());

    const QList<QJsonObject> lines = historyLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(
        lines[0].value(QStringLiteral("text")).toString(), QStringLiteral("ボカペルで話しました"));
    EXPECT_FALSE(lines[0].contains(QStringLiteral("mode")));
    EXPECT_FALSE(lines[0].contains(QStringLiteral("audio")));
    // The history keeps one decimal.
    EXPECT_NEAR(lines[0].value(QStringLiteral("dur")).toDouble(), 12.3, 1e-9);
    EXPECT_NEAR(lines[0].value(QStringLiteral("elapsed")).toDouble(), 2.5, 0.01);
    ASSERT_EQ(state().history().history().size(), 1);
    EXPECT_EQ(state().history().usage().todayRequests, 1);
    EXPECT_NEAR(state().history().usage().todaySeconds, 12.3, 0.05);
    EXPECT_EQ(state().failures().recordingFailureTracker().successes.keys(),
        QStringList{DataStore::historyTimestamp(rig.clock.now())});
    EXPECT_EQ(state().failures().tierAssessment().n24h, 1);
    EXPECT_THAT(rig.newLogLines(),
        ElementsAre(QStringLiteral("file transcription done: Talk.MP3, 12.3s -> 10 chars")));
}

TEST_F(AppStateFileTranscription, ACustomSlotRunUsesItsPromptAndStoresItsMode)
{
    rig.store->saveDictionary({});
    make(AppStateRig::configWith([](AppConfig& c) {
        c.customPrompts = {CustomPromptConfig{}, CustomPromptConfig{},
            CustomPromptConfig{{}, QStringLiteral("箇条書きにしてください"), {}}};
    }));
    files().setFileTranscriptionMode(FileTranscriptionMode::custom(2));
    gemini->then([] { return QStringLiteral("・一つ目"); });

    files().transcribeFile(file(QStringLiteral("memo.m4a")));
    waitUntilIdle();

    ASSERT_EQ(gemini->requests().size(), 1);
    EXPECT_EQ(gemini->requests().first().prompt, QStringLiteral("箇条書きにしてください"));
    EXPECT_EQ(gemini->requests().first().mimeType, QStringLiteral("audio/mp4"));
    const QList<QJsonObject> lines = historyLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value(QStringLiteral("mode")).toString(), QStringLiteral("custom3"));
}

TEST_F(AppStateFileTranscription, OpenAIFormattingFailure)
{
    struct Case {
        FileTranscriptionMode mode;
        // Standard falls back to the transcript; a custom prompt fails.
        bool fallback;
    };
    for (const Case& c : {Case{FileTranscriptionMode::standard(), true},
             Case{FileTranscriptionMode::custom(0), false}}) {
        SCOPED_TRACE(c.mode.id().toStdString());
        rig.openAIKey = QStringLiteral("sk-test");
        make(
            AppStateRig::configWith([](AppConfig& config) { config.fileModel = openAIFileModel; }));
        files().setFileTranscriptionResult(QStringLiteral("前の結果"));
        state().failures().updateRecentAPIError(
            RecentAPIError{RecentAPIErrorKind::rateLimit(), rig.clock.now()});
        files().setFileTranscriptionMode(c.mode);
        openAI->then([] {
            return OpenAIGenerateResult{QStringLiteral("えーと話しました"),
                QStringLiteral("えーと話しました"),
                QStringLiteral("http=429 code=rate_limit_exceeded")};
        });

        files().transcribeFile(file(QStringLiteral("talk.wav")));
        waitUntilIdle();

        EXPECT_EQ(openAI->requests().last().mimeType, QStringLiteral("audio/wav"));
        EXPECT_EQ(openAI->requests().last().apiKey, QStringLiteral("sk-test"));
        EXPECT_EQ(files().fileTranscriptionUsedFallback(), c.fallback);
        EXPECT_EQ(state().failures().recentAPIError(), std::nullopt);
        EXPECT_EQ(state().failures().tierAssessment().n24h, 0);
        const QStringList lines = rig.newLogLines();
        if (c.fallback) {
            EXPECT_EQ(files().fileTranscriptionResult(), QStringLiteral("えーと話しました"));
            EXPECT_EQ(files().fileTranscriptionError(), std::nullopt);
            EXPECT_EQ(lines.first(), QStringLiteral("openai format fallback used"));
        } else {
            EXPECT_EQ(files().fileTranscriptionResult(), QStringLiteral("前の結果"));
            EXPECT_EQ(files().fileTranscriptionError(),
                GeminiUserErrorMessage::presentation(
                    OpenAIError::invalidResponse(
                        0, QStringLiteral("http=429 code=rate_limit_exceeded")))
                    .message);
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines.first().startsWith(QStringLiteral("file transcription FAILED: ")));
        }
        rig.destroy();
    }
}

TEST_F(AppStateFileTranscription, AnEmptyAnswerIsUnrecognizedAndStoresNothing)
{
    make();
    files().setFileTranscriptionResult(QStringLiteral("前の結果"));
    gemini->then([] { return QString(); });

    files().transcribeFile(file(QStringLiteral("quiet.mp3")));
    waitUntilIdle();

    EXPECT_EQ(files().fileTranscriptionError(), FileTranscriptionMessages::unrecognized());
    EXPECT_EQ(files().fileTranscriptionResult(), QStringLiteral("前の結果"));
    EXPECT_TRUE(historyLines().isEmpty());
    EXPECT_EQ(state().history().usage().totalRequests, 0);
    // Reported as a failed request; an empty answer is not one the provider is blamed for,
    // so the outcome history stays as it was.
    EXPECT_TRUE(state().failures().geminiOutcomes().outcomes().isEmpty());
    const QStringList lines = rig.newLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("tier estimate=")))
        << lines.first().toStdString();
}

TEST_F(AppStateFileTranscription, AGeminiRateLimitFillsTheRecentErrorCard)
{
    make();
    files().setFileTranscriptionResult(QStringLiteral("前の結果"));
    gemini->then([]() -> QString { throw rateLimit(); });

    files().transcribeFile(file(QStringLiteral("talk.mp3")));
    waitUntilIdle();

    const GeminiUserErrorPresentation presentation
        = GeminiUserErrorMessage::presentation(rateLimit());
    EXPECT_EQ(files().fileTranscriptionError(), presentation.message);
    EXPECT_EQ(files().fileTranscriptionResult(), QStringLiteral("前の結果"));
    ASSERT_TRUE(state().failures().recentAPIError().has_value());
    const RecentAPIError recent = *state().failures().recentAPIError();
    EXPECT_EQ(recent.kind, *presentation.recentErrorKind);
    EXPECT_EQ(recent.occurredAt, rig.clock.now());
    EXPECT_EQ(recent.failedRecordTimestamp, std::nullopt);
    EXPECT_EQ(recent.quotaID, QStringLiteral("GenerateRequestsPerDayPerProjectPerModel"));
    EXPECT_EQ(recent.retryDelay, QStringLiteral("37s"));
    EXPECT_EQ(recent.message, QStringLiteral("You exceeded your current quota."));
    EXPECT_TRUE(historyLines().isEmpty());
    const QStringList lines = rig.newLogLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(),
        QStringLiteral("file transcription FAILED: ") + GeminiErrorLog::description(rateLimit()));
}

TEST_F(AppStateFileTranscription, AnUnreadableFileFailsWithItsDescription)
{
    make();
    const QUrl url = file(QStringLiteral("locked.mp3"));
    QFile::setPermissions(url.toLocalFile(), QFileDevice::Permissions());
    if (QFile(url.toLocalFile()).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "file modes are not enforced for this user";

    files().transcribeFile(url);
    waitUntilIdle();

    EXPECT_EQ(files().fileTranscriptionError(), GeminiUserErrorMessage::unknown());
    EXPECT_TRUE(gemini->requests().isEmpty());
    const QStringList lines = rig.newLogLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("file transcription FAILED: ")));
}

TEST_F(AppStateFileTranscription, AnAnswerThatCannotBeStoredIsStillShown)
{
    make();
    // A folder where the history file belongs makes every history write fail.
    ASSERT_TRUE(QDir(rig.dir.path()).mkpath(QStringLiteral("history.jsonl/x")));
    gemini->then([] { return QStringLiteral("支払った結果"); });

    files().transcribeFile(file(QStringLiteral("talk.mp3")));
    waitUntilIdle();

    EXPECT_EQ(files().fileTranscriptionResult(), QStringLiteral("支払った結果"));
    EXPECT_EQ(files().fileTranscriptionSourceFilename(), QStringLiteral("talk.mp3"));
    ASSERT_TRUE(files().fileTranscriptionError().has_value());
    const QStringList lines = rig.newLogLines();
    const QString folder = rig.dir.path();
    EXPECT_TRUE(std::ranges::any_of(lines, [&folder](const QString& line) {
        return line.startsWith(QStringLiteral("file transcription FAILED: フォルダ“") + folder
            + QStringLiteral("”のファイル“history.jsonl”を保存できませんでした"));
    })) << lines.join(u'\n').toStdString();
}

// ---- Cancel ----

TEST_F(AppStateFileTranscription, ACanceledRunPublishesNothingAndLeavesTheNextRunAlone)
{
    make();
    gemini->hold();
    gemini->then([] { return QStringLiteral("古い結果"); });
    gemini->then([] { return QStringLiteral("新しい結果"); });

    files().transcribeFile(file(QStringLiteral("old.mp3")));
    ASSERT_TRUE(gemini->waitForRequests(1));
    files().cancelFileTranscription();
    EXPECT_FALSE(files().isFileTranscriptionProcessing());
    EXPECT_EQ(files().fileTranscriptionFilename(), QString());
    EXPECT_FALSE(files().fileTranscriptionToken().has_value());
    EXPECT_EQ(
        rig.newLogLines(), QStringList{QStringLiteral("file transcription cancel requested")});
    EXPECT_TRUE(gemini->requests().first().stopToken.stop_requested());

    files().transcribeFile(file(QStringLiteral("new.mp3")));
    ASSERT_TRUE(gemini->waitForRequests(2));
    const std::optional<QUuid> second = files().fileTranscriptionToken();
    ASSERT_TRUE(second.has_value());
    gemini->open();
    settle();

    // The new run ended on its own; the old answer was dropped.
    EXPECT_FALSE(files().isFileTranscriptionProcessing());
    EXPECT_EQ(files().fileTranscriptionResult(), QStringLiteral("新しい結果"));
    EXPECT_EQ(files().fileTranscriptionSourceFilename(), QStringLiteral("new.mp3"));
    const QList<QJsonObject> lines = historyLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value(QStringLiteral("text")).toString(), QStringLiteral("新しい結果"));
    EXPECT_EQ(state().history().usage().totalRequests, 1);
}

// Google's free tier counts the file sent to Gemini, not the one sent to OpenAI.
TEST_F(AppStateFileTranscription, TheDayCountsTheFilesSentToGeminiApart)
{
    make();
    ASSERT_TRUE(runs.finishWithFallback(QStringLiteral("old.m4a"), QStringLiteral("前の結果")));
    gemini->then([] { return QStringLiteral("新しい結果"); });
    files().transcribeFile(file(QStringLiteral("new.mp3")));
    ASSERT_TRUE(runs.waitUntilIdle());
    EXPECT_EQ(files().fileTranscriptionResult(), QStringLiteral("新しい結果"));
    EXPECT_EQ(state().history().usage().todayRequests, 2);
    EXPECT_EQ(state().history().usage().todayGeminiRequests, 1);
}

TEST_F(AppStateFileTranscription, ACanceledRunsLateFailureIsOnlyLogged)
{
    make();
    gemini->hold();
    gemini->then([]() -> QString { throw rateLimit(); });
    files().transcribeFile(file(QStringLiteral("talk.mp3")));
    ASSERT_TRUE(gemini->waitForRequests(1));
    files().cancelFileTranscription();
    rig.newLogLines();

    gemini->open();
    settle();

    EXPECT_EQ(files().fileTranscriptionError(), std::nullopt);
    EXPECT_EQ(state().failures().recentAPIError(), std::nullopt);
    EXPECT_TRUE(state().failures().geminiOutcomes().outcomes().isEmpty());
    EXPECT_EQ(rig.newLogLines(), QStringList{QStringLiteral("file transcription canceled")});
}

TEST_F(AppStateFileTranscription, CancelWithoutARunDoesNothing)
{
    make();
    files().cancelFileTranscription();
    EXPECT_TRUE(rig.newLogLines().isEmpty());
}

// ---- Copy ----

TEST_F(AppStateFileTranscription, CopyPutsTheResultOnTheClipboardWithTheDoneSound)
{
    make();
    EXPECT_CALL(*rig.paster, copy(QStringLiteral("結果の文"))).Times(1);
    files().copyFileTranscriptionResult();
    EXPECT_TRUE(rig.sound->played.isEmpty());

    files().setFileTranscriptionResult(QStringLiteral("結果の文"));
    files().copyFileTranscriptionResult();
    EXPECT_THAT(rig.sound->played, ElementsAre(SoundEvent::done));
}

} // namespace
