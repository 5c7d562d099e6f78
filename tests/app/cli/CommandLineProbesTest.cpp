#include "cli/CommandLineProbes.h"
#include "cli/CommandLineKeys.h"
#include "cli/CommandLineServices.h"

#include "Dictation/PromptBuilder.h"
#include "Live/LiveTranscribeClient.h"
#include "Net/QtHttpSession.h"
#include "Providers/Gemini/GeminiClient.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Providers/Keys/EnvironmentKeyError.h"
#include "Providers/OpenAI/OpenAIClient.h"
#include "Storage/KeychainError.h"
#include "Storage/KeychainStore.h"
#include "Storage/OpenAIKeychainStore.h"

#include "fakes/FakeKeychainBackend.h"
#include "support/GeminiBodies.h"
#include "support/LiveServiceStandIn.h"
#include "support/LocalHttpServer.h"
#include "support/TempDataDir.h"
#include "support/TestAudio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace vocapel;
using namespace std::chrono_literals;

namespace {

const QString geminiKey = QStringLiteral("AIza-cli-probe-key");
const QString openAIKey = QStringLiteral("sk-cli-probe-key");

// Says every file lasts the same.
class FixedDuration : public AudioDurationLoading {
public:
    explicit FixedDuration(double seconds)
        : m_seconds(seconds)
    {
    }
    double duration(const QUrl&) override { return m_seconds; }

private:
    double m_seconds;
};

class CommandLineProbeRunTest : public test::TempDataDir {
protected:
    void SetUp() override
    {
        TempDataDir::SetUp();
        m_store = std::make_unique<DataStore>(dir(), nullptr);
        m_services.geminiKeychain = std::make_shared<KeychainStore>(std::nullopt, m_keyring);
        m_services.openAIKeychain = std::make_shared<OpenAIKeychainStore>(m_keyring);
        m_services.makeGeminiClient = [this] {
            return std::make_unique<GeminiClient>(
                std::make_shared<QtHttpSession>(), 1s, m_http.origin());
        };
        m_services.makeOpenAIClient = [this]() -> std::unique_ptr<OpenAIClientProtocol> {
            return std::make_unique<OpenAIClient>(
                std::make_shared<QtHttpSession>(), 1s, m_http.origin());
        };
        m_services.durationLoader = std::make_shared<FixedDuration>(2.5);
        m_services.writeLine = [this](const QString& line) {
            std::lock_guard lock(m_linesLock);
            m_lines.append(line);
        };
        m_services.sleep = [this](std::chrono::milliseconds duration) {
            std::lock_guard lock(m_linesLock);
            m_sleeps.append(duration);
        };
    }

    QStringList lines() const
    {
        std::lock_guard lock(m_linesLock);
        return m_lines;
    }
    QString log() const { return QString::fromUtf8(readFile(QStringLiteral("vocapel.log"))); }

    void setGeminiKeychainKey(const QString& key)
    {
        KeychainStore(std::nullopt, m_keyring).set(key);
    }
    void setOpenAIKeychainKey(const QString& key) { OpenAIKeychainStore(m_keyring).set(key); }
    // An empty keyring behind both key stores, as at the start of each case.
    void resetKeyring()
    {
        m_keyring = std::make_shared<test::FakeKeychainBackend>();
        m_services.geminiKeychain = std::make_shared<KeychainStore>(std::nullopt, m_keyring);
        m_services.openAIKeychain = std::make_shared<OpenAIKeychainStore>(m_keyring);
    }
    void failKeychainReads() { m_keyring->failReads(KeychainError(2, QStringLiteral("no bus"))); }
    void writeEnv(const QByteArray& text) { writeFile(QStringLiteral(".env"), text); }
    void setModels(const QString& model, const QString& fileModel)
    {
        AppConfig config;
        config.model = model;
        config.fileModel = fileModel;
        m_store->saveConfig(config);
    }
    // The pause after each chunk lasts until the stand-in has the chunk and the probe has
    // printed whatever the stand-in answers to it, however slow the machine.
    void useLiveStandIn(test::LiveServiceStandIn& standIn)
    {
        m_services.makeLiveClient = LiveTranscribeClient::factory({}, standIn.origin());
        m_services.sleep = [this, &standIn](std::chrono::milliseconds duration) {
            qsizetype sent = 0;
            {
                std::lock_guard lock(m_linesLock);
                m_sleeps.append(duration);
                sent = m_sleeps.size();
            }
            const test::LiveServiceStandIn::Script& script = standIn.script();
            QStringList answers;
            if (sent == 1 && !script.interimText.isEmpty())
                answers.append(QStringLiteral(" interim "));
            if (script.goAwayAfterChunks == sent)
                answers.append(QStringLiteral(" goAway"));
            if (script.errorAfterChunks == sent)
                answers.append(QStringLiteral("[エラー] "));
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    if (standIn.audioChunks().size() < sent)
                        return false;
                    const QStringList out = lines();
                    for (const QString& answer : answers) {
                        if (out.filter(answer).isEmpty())
                            return false;
                    }
                    return true;
                },
                30000))
                << "chunk " << sent;
        };
    }

    std::shared_ptr<test::FakeKeychainBackend> m_keyring
        = std::make_shared<test::FakeKeychainBackend>();
    test::LocalHttpServer m_http;
    std::unique_ptr<DataStore> m_store;
    CommandLineServices m_services;
    mutable std::mutex m_linesLock;
    QStringList m_lines;
    QList<std::chrono::milliseconds> m_sleeps;
};

QStringList probeArgs(std::initializer_list<QString> items)
{
    QStringList list{QStringLiteral("vocapel")};
    list.append(QStringList(items));
    return list;
}

QJsonObject requestJson(const test::RecordedRequest& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// ---------------------------------------------------------------------------- quota probe

TEST_F(CommandLineProbeRunTest, QuotaProbeRefusesBadRoundsAndKeysOutsideTheKeyring)
{
    struct Case {
        const char* name;
        QStringList arguments;
        std::function<void()> arrange;
        QString line;
    };
    const Case cases[] = {
        {"zero rounds", probeArgs({"--quota-probe", "--rounds", "0"}),
            [this] { setGeminiKeychainKey(geminiKey); }, CommandLineMessages::quotaUsage()},
        {"rounds last", probeArgs({"--quota-probe", "--rounds"}),
            [this] { setGeminiKeychainKey(geminiKey); }, CommandLineMessages::quotaUsage()},
        {"key only in .env", probeArgs({"--quota-probe"}),
            [this] { writeEnv("GEMINI_API_KEY=" + geminiKey.toUtf8() + "\n"); },
            CommandLineMessages::quotaMissingKey()},
        {"keyring unreadable", probeArgs({"--quota-probe"}),
            [this] {
                writeEnv("GEMINI_API_KEY=" + geminiKey.toUtf8() + "\n");
                setGeminiKeychainKey(geminiKey);
                failKeychainReads();
            },
            CommandLineMessages::quotaMissingKey()},
        {"empty keyring key", probeArgs({"--quota-probe"}), [this] { setGeminiKeychainKey({}); },
            CommandLineMessages::quotaMissingKey()},
        {"blank keyring key", probeArgs({"--quota-probe"}),
            [this] { setGeminiKeychainKey(QStringLiteral(" \n")); },
            CommandLineMessages::quotaMissingKey()},
        {"keyring key that would split its header", probeArgs({"--quota-probe"}),
            [this] { setGeminiKeychainKey(QStringLiteral("sk-abc\r\nX-Injected: yes")); },
            CommandLineMessages::quotaMissingKey()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetKeyring();
        m_lines.clear();
        c.arrange();

        EXPECT_FALSE(CommandLineProbes::runQuotaProbe(c.arguments, *m_store, m_services));
        EXPECT_EQ(lines(), QStringList{c.line});
    }
    EXPECT_TRUE(m_http.requests().isEmpty());
}

TEST_F(CommandLineProbeRunTest, QuotaProbePrintsAndLogsTheTableAndTheDailyLimit)
{
    setGeminiKeychainKey(geminiKey);
    m_http.enqueue(test::ScriptedReply::json(200, test::GeminiBodies::answer({"1"})));
    m_http.enqueue(test::ScriptedReply::json(429,
        test::GeminiBodies::rateLimit(
            QStringLiteral("GenerateRequestsPerDayPerProjectPerModel-FreeTier"),
            QStringLiteral("37s"))));

    EXPECT_TRUE(CommandLineProbes::runQuotaProbe(
        probeArgs({"--quota-probe", "--rounds", "+2"}), *m_store, m_services));

    // One second between the probing requests; the daily limit ends the run at once.
    EXPECT_EQ(m_sleeps, (QList<std::chrono::milliseconds>{1000ms}));
    ASSERT_EQ(m_http.requests().size(), 2);
    const QStringList out = lines();
    ASSERT_EQ(out.size(), 2) << out.join(QLatin1Char('\n')).toStdString();
    const QStringList table = out[0].split(QLatin1Char('\n'));
    ASSERT_EQ(table.size(), 2);
    EXPECT_TRUE(table[0].startsWith(QStringLiteral("round"))) << table[0].toStdString();
    EXPECT_TRUE(table[1].startsWith(QStringLiteral("1 "))) << table[1].toStdString();
    EXPECT_TRUE(
        table[1].contains(QStringLiteral("GenerateRequestsPerDayPerProjectPerModel-FreeTier")));
    EXPECT_TRUE(out[1].startsWith(QStringLiteral("1 日分の上限です"))) << out[1].toStdString();

    const QString written = log();
    for (const QString& line : table + QStringList{out[1]})
        EXPECT_TRUE(written.contains(line)) << line.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("quota-probe")));
    EXPECT_FALSE(written.contains(geminiKey));
}

TEST_F(CommandLineProbeRunTest, QuotaProbeUsesTheDictationModelOrTheRecommendedOneForLive)
{
    const std::pair<const char*, const char*> cases[] = {
        {"default", "gemini-3.8-flash"},
        {"gemini-3.6-flash", "gemini-3.6-flash"},
        {"gemini-3.5-transcribe-live", "gemini-3.8-flash"},
        {"gpt-6-luna", "gpt-6-luna"},
    };
    setGeminiKeychainKey(geminiKey);
    qsizetype seen = 0;
    for (const auto& [configured, probed] : cases) {
        SCOPED_TRACE(configured);
        setModels(QString::fromUtf8(configured), QStringLiteral("default"));
        // A refusal that is no rate limit ends the run after one request.
        m_http.enqueue(
            test::ScriptedReply::json(400, test::GeminiBodies::error(400, "INVALID_ARGUMENT")));
        m_lines.clear();

        EXPECT_TRUE(
            CommandLineProbes::runQuotaProbe(probeArgs({"--quota-probe"}), *m_store, m_services));

        ASSERT_TRUE(m_http.waitForRequests(seen + 1));
        const test::RecordedRequest request = m_http.requests().at(seen++);
        EXPECT_EQ(request.path, "/v1beta/models/" + QByteArray(probed) + ":generateContent");
        EXPECT_EQ(request.queryItem(QStringLiteral("key")), geminiKey);
        // The header-only table, then why the run stopped.
        const QStringList out = lines();
        ASSERT_EQ(out.size(), 2);
        EXPECT_FALSE(out[0].contains(QLatin1Char('\n')));
        EXPECT_FALSE(out[1].isEmpty());
        EXPECT_FALSE(out[1].contains(geminiKey));
    }
}

// ----------------------------------------------------------------------------- live probe

TEST_F(CommandLineProbeRunTest, LiveProbeRefusesBadArgumentsAndMissingKeys)
{
    writeFile(QStringLiteral("a.wav"), test::toneWav(16000, 1, 0.3));
    const QString wav = path(QStringLiteral("a.wav"));
    struct Case {
        const char* name;
        QStringList arguments;
        std::function<void()> arrange;
        QString line;
    };
    const Case cases[] = {
        {"no path", probeArgs({"--live-probe"}), [this] { setGeminiKeychainKey(geminiKey); },
            CommandLineMessages::liveUsage()},
        {"unknown mode", probeArgs({"--live-probe", wav, "--mode", "loud"}),
            [this] { setGeminiKeychainKey(geminiKey); }, CommandLineMessages::liveUsage()},
        {"no key", probeArgs({"--live-probe", wav}), [] {},
            CommandLineMessages::geminiMissingKey()},
        // An empty keyring key is refused without a look at ".env".
        {"empty keyring key", probeArgs({"--live-probe", wav}),
            [this] {
                setGeminiKeychainKey({});
                writeEnv("GEMINI_API_KEY=" + geminiKey.toUtf8() + "\n");
            },
            CommandLineMessages::geminiMissingKey()},
        {"blank keyring key", probeArgs({"--live-probe", wav}),
            [this] { setGeminiKeychainKey(QStringLiteral("\t \n")); },
            CommandLineMessages::geminiMissingKey()},
        // A key that is there but unusable is refused by name, not reported missing.
        {".env key with a tab inside", probeArgs({"--live-probe", wav}),
            [this] {
                failKeychainReads();
                writeEnv("GEMINI_API_KEY=AIza\tkey\n");
            },
            CommandLineMessages::failure(EnvironmentKeyError(QStringLiteral("GEMINI_API_KEY")))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetKeyring();
        writeEnv("");
        m_lines.clear();
        c.arrange();

        EXPECT_FALSE(CommandLineProbes::runLiveProbe(c.arguments, *m_store, m_services));
        EXPECT_EQ(lines(), QStringList{c.line});
    }
    EXPECT_TRUE(CommandLineMessages::geminiMissingKey().startsWith(
        QStringLiteral("[エラー] .env に GEMINI_API_KEY がありません（")));
}

TEST_F(CommandLineProbeRunTest, AnUnreadableKeyringIsLoggedAndTheEnvKeyServes)
{
    failKeychainReads();
    writeEnv("GEMINI_API_KEY=" + geminiKey.toUtf8() + "\n");
    EXPECT_EQ(CommandLineKeys::keyringThenEnvironment(false, *m_store, m_services), geminiKey);
    EXPECT_EQ(CommandLineKeys::fromKeychain(*m_services.openAIKeychain, *m_store), std::nullopt);
    const QString log = QString::fromUtf8(readFile(QStringLiteral("vocapel.log")));
    EXPECT_EQ(log.count(QStringLiteral("keychain read FAILED: ")), 2) << log.toStdString();
    EXPECT_FALSE(log.contains(geminiKey));
}

TEST_F(CommandLineProbeRunTest, LiveProbeStreamsWholeChunksAndPrintsTheAssembledText)
{
    test::LiveServiceStandIn standIn(
        {.finalText = QStringLiteral("今日は晴れ"), .interimText = QStringLiteral("きょうは")});
    useLiveStandIn(standIn);
    // The keyring cannot be read: the ".env" key serves.
    failKeychainReads();
    writeEnv("GEMINI_API_KEY=" + geminiKey.toUtf8() + "\n");
    m_store->saveDictionary(
        {{QUuid::createUuid(), QStringLiteral("議事録"), QStringLiteral("ぎじろく"), {}}});
    // 3.5 chunks of samples: the half chunk at the end is not sent.
    writeFile(QStringLiteral("speech.wav"), test::toneWav(16000, 1, 0.35));

    EXPECT_TRUE(CommandLineProbes::runLiveProbe(
        probeArgs({"--live-probe", path(QStringLiteral("speech.wav")), "--mode", "verbatim"}),
        *m_store, m_services));

    EXPECT_EQ(standIn.audioChunks().size(), 3);
    for (const QByteArray& chunk : standIn.audioChunks())
        EXPECT_EQ(chunk.size(), 3200);
    EXPECT_TRUE(standIn.audioStreamEnded());
    EXPECT_EQ(QUrlQuery(standIn.requestUrl()).queryItemValue(QStringLiteral("key")), geminiKey);
    const QJsonObject transcription
        = standIn.setup()[QStringLiteral("inputAudioTranscription")].toObject();
    EXPECT_EQ(transcription[QStringLiteral("mode")].toString(), QStringLiteral("VERBATIM"));
    EXPECT_EQ(transcription[QStringLiteral("customVocabulary")].toArray(),
        QJsonArray{QStringLiteral("議事録")});

    const QStringList out = lines();
    const auto lineMatching = [&out](const char* pattern) {
        return out.indexOf(QRegularExpression(QString::fromUtf8(pattern)));
    };
    const qsizetype streamEnd = lineMatching(R"(^\+\d+\.\d{3}s audioStreamEnd sent$)");
    const qsizetype closed = lineMatching(R"(^\+\d+\.\d{3}s closed \(code=1000\)$)");
    ASSERT_GE(streamEnd, 0) << out.join(QLatin1Char('\n')).toStdString();
    ASSERT_GT(closed, streamEnd) << out.join(QLatin1Char('\n')).toStdString();
    // The final text arrives while the end of the stream is awaited.
    EXPECT_EQ(
        out.mid(streamEnd + 1, closed - streamEnd - 1).filter(QStringLiteral("final")).size(), 1);
    ASSERT_EQ(out.size(), closed + 4) << out.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(out[closed + 1], QStringLiteral("--- assembled ---"));
    EXPECT_EQ(out[closed + 2], QStringLiteral("今日は晴れ"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^finals=1 interims=1 elapsed=\d+\.\d{3}s$)"))
                    .match(out[closed + 3])
                    .hasMatch())
        << out[closed + 3].toStdString();
    // The events themselves come first, each with its time.
    EXPECT_TRUE(out.filter(QStringLiteral("setupComplete")).size() == 1);
}

TEST_F(CommandLineProbeRunTest, LiveProbeWithoutVocabularySendsNoneAndShortFilesSendNoChunk)
{
    test::LiveServiceStandIn standIn;
    useLiveStandIn(standIn);
    setGeminiKeychainKey(geminiKey);
    m_store->saveDictionary({{QUuid::createUuid(), QStringLiteral("議事録"), QString(), {}}});
    // 1,599 samples: less than one 100 ms chunk.
    writeFile(QStringLiteral("short.wav"),
        test::wavFile(QByteArray(1599 * 2, '\x10'), 16000, 1, test::SampleEncoding::signed16));

    EXPECT_TRUE(CommandLineProbes::runLiveProbe(
        probeArgs({"--no-vocab", "--live-probe", path(QStringLiteral("short.wav"))}), *m_store,
        m_services));

    EXPECT_TRUE(standIn.audioChunks().isEmpty());
    EXPECT_TRUE(standIn.audioStreamEnded());
    const QJsonObject transcription
        = standIn.setup()[QStringLiteral("inputAudioTranscription")].toObject();
    EXPECT_EQ(transcription[QStringLiteral("mode")].toString(), QStringLiteral("SMART"));
    EXPECT_FALSE(transcription.contains(QStringLiteral("customVocabulary")));
    EXPECT_TRUE(m_sleeps.isEmpty());
    EXPECT_TRUE(lines().contains(QStringLiteral("こんにちは")));
}

TEST_F(CommandLineProbeRunTest, LiveProbeStopsSendingAfterAGoAwayAndStillAssembles)
{
    test::LiveServiceStandIn standIn({.goAwayAfterChunks = 2});
    useLiveStandIn(standIn);
    setGeminiKeychainKey(geminiKey);
    writeFile(QStringLiteral("speech.wav"), test::toneWav(16000, 1, 1.0));

    EXPECT_TRUE(CommandLineProbes::runLiveProbe(
        probeArgs({"--live-probe", path(QStringLiteral("speech.wav"))}), *m_store, m_services));

    // Ten chunks were due; the go-away came after the second.
    EXPECT_GE(standIn.audioChunks().size(), 2);
    EXPECT_LE(standIn.audioChunks().size(), 3);
    EXPECT_TRUE(standIn.audioStreamEnded());
    const QStringList out = lines();
    EXPECT_EQ(out.filter(QStringLiteral(" goAway")).size(), 1);
    ASSERT_GE(out.size(), 3);
    EXPECT_EQ(out[out.size() - 3], QStringLiteral("--- assembled ---"));
    EXPECT_EQ(out[out.size() - 2], QStringLiteral("こんにちは"));
}

TEST_F(CommandLineProbeRunTest, LiveProbeFailsOnTheServicesErrorWithoutEndingTheStream)
{
    test::LiveServiceStandIn standIn(
        {.errorAfterChunks = 1, .errorMessage = QStringLiteral("Quota exceeded")});
    useLiveStandIn(standIn);
    setGeminiKeychainKey(geminiKey);
    writeFile(QStringLiteral("speech.wav"), test::toneWav(16000, 1, 1.0));

    EXPECT_FALSE(CommandLineProbes::runLiveProbe(
        probeArgs({"--live-probe", path(QStringLiteral("speech.wav"))}), *m_store, m_services));

    const QStringList out = lines();
    EXPECT_EQ(out.filter(QStringLiteral("[エラー] Quota exceeded")).size(), 1)
        << out.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(out.filter(QStringLiteral("audioStreamEnd")).isEmpty());
    EXPECT_TRUE(out.filter(QStringLiteral("assembled")).isEmpty());
    EXPECT_FALSE(standIn.audioStreamEnded());
    EXPECT_LT(standIn.audioChunks().size(), 10);
}

TEST_F(CommandLineProbeRunTest, LiveProbeReportsAnUnreadableFileBeforeConnecting)
{
    test::LiveServiceStandIn standIn;
    useLiveStandIn(standIn);
    setGeminiKeychainKey(geminiKey);
    writeFile(QStringLiteral("notes.wav"), "only words, no audio\n");

    EXPECT_FALSE(CommandLineProbes::runLiveProbe(
        probeArgs({"--live-probe", path(QStringLiteral("notes.wav"))}), *m_store, m_services));

    // The same Japanese text as the file mode's, never the media library's English one.
    EXPECT_EQ(lines(),
        QStringList{QStringLiteral("[エラー] ファイル“notes.wav”を読み込めませんでした。")});
    m_lines.clear();
    EXPECT_FALSE(CommandLineProbes::runLiveProbe(
        probeArgs({"--live-probe", path(QStringLiteral("gone.wav"))}), *m_store, m_services));
    EXPECT_EQ(lines(), QStringList{QStringLiteral("[エラー] ファイル“gone.wav”は存在しません。")});
    EXPECT_EQ(standIn.connections(), 0);
}

// ------------------------------------------------------------------------------ file mode

QJsonArray geminiParts(const test::RecordedRequest& request)
{
    return requestJson(request)[QStringLiteral("contents")]
        .toArray()
        .at(0)
        .toObject()[QStringLiteral("parts")]
        .toArray();
}

TEST_F(CommandLineProbeRunTest, FileModeSendsTheFileWithTheDictationPromptAndPrintsTheText)
{
    setGeminiKeychainKey(geminiKey);
    const QList<DictionaryEntry> dictionary{{QUuid::createUuid(), QStringLiteral("ボカペル"),
        QStringLiteral("ぼかぺる"), {QStringLiteral("ぼかぺる")}}};
    m_store->saveDictionary(dictionary);
    const QByteArray audio = test::toneWav(16000, 1, 0.2);
    writeFile(QStringLiteral("Talk.FLAC"), audio);
    m_http.enqueue(
        test::ScriptedReply::json(200, test::GeminiBodies::answer({"ぼかぺるでこんにちは"})));

    EXPECT_TRUE(
        CommandLineProbes::runFileMode(path(QStringLiteral("Talk.FLAC")), *m_store, m_services));

    const QStringList out = lines();
    ASSERT_EQ(out.size(), 2) << out.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(
        out[0], CommandLineProbes::fileModeAnnouncement(QStringLiteral("Talk.FLAC"), audio.size()));
    // Dictionary replacements apply to the answer.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\[結果 \d+\.\ds\] ボカペルでこんにちは$)"))
                    .match(out[1])
                    .hasMatch())
        << out[1].toStdString();

    ASSERT_EQ(m_http.requests().size(), 1);
    const test::RecordedRequest request = m_http.requests()[0];
    EXPECT_EQ(request.path, "/v1beta/models/gemini-3.8-flash:generateContent");
    bool sawAudio = false;
    bool sawPrompt = false;
    for (const QJsonValue& part : geminiParts(request)) {
        const QJsonObject inline_ = part.toObject()[QStringLiteral("inline_data")].toObject();
        if (!inline_.isEmpty()) {
            sawAudio = true;
            EXPECT_EQ(
                inline_[QStringLiteral("mime_type")].toString(), QStringLiteral("audio/flac"));
            EXPECT_EQ(QByteArray::fromBase64(inline_[QStringLiteral("data")].toString().toLatin1()),
                audio);
        }
        if (part.toObject()[QStringLiteral("text")].toString()
            == PromptBuilder::buildPrompt(dictionary, QString()))
            sawPrompt = true;
    }
    EXPECT_TRUE(sawAudio);
    EXPECT_TRUE(sawPrompt);

    const QString written = log();
    EXPECT_TRUE(
        written.contains(QStringLiteral("api send mode=file model=gemini-3.8-flash audioSec=2.5")))
        << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("api ok mode=file")));
    EXPECT_FALSE(written.contains(geminiKey));
}

TEST_F(CommandLineProbeRunTest, FileModeWithOpenAIPrintsTheFallbackNoticeThenTheTranscript)
{
    setModels(QStringLiteral("default"), QStringLiteral("gpt-6-luna"));
    // The Gemini key alone does not serve an OpenAI model; the ".env" OpenAI key does.
    setGeminiKeychainKey(geminiKey);
    writeEnv("OPENAI_API_KEY=" + openAIKey.toUtf8() + "\n");
    writeFile(QStringLiteral("memo.m4a"), QByteArray(2048, 'a'));
    m_http.enqueue(test::ScriptedReply::json(200, R"({"text":"えーと こんにちは"})"));
    m_http.enqueue(
        test::ScriptedReply::json(500, R"({"error":{"message":"boom","code":"server_error"}})"));

    EXPECT_TRUE(
        CommandLineProbes::runFileMode(path(QStringLiteral("memo.m4a")), *m_store, m_services));

    const QStringList out = lines();
    ASSERT_EQ(out.size(), 3) << out.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(out[0], QStringLiteral("[ファイルモード] memo.m4a (2 KB)"));
    EXPECT_EQ(out[1], APIKeyMessages::formattingFallback());
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\[結果 \d+\.\ds\] えーと こんにちは$)"))
                    .match(out[2])
                    .hasMatch())
        << out[2].toStdString();

    ASSERT_GE(m_http.requests().size(), 2);
    const test::RecordedRequest transcription = m_http.requests()[0];
    EXPECT_EQ(transcription.path, "/v1/audio/transcriptions");
    EXPECT_EQ(transcription.header("Authorization"), "Bearer " + openAIKey.toUtf8());
    bool sawFile = false;
    for (const test::RecordedRequest::Part& part : transcription.multipartParts()) {
        if (part.name == "file") {
            sawFile = true;
            EXPECT_EQ(part.contentType, "audio/mp4");
            EXPECT_EQ(part.data, QByteArray(2048, 'a'));
        }
    }
    EXPECT_TRUE(sawFile);
    EXPECT_EQ(m_http.requests()[1].path, "/v1/chat/completions");
    EXPECT_FALSE(log().contains(openAIKey));
}

TEST_F(CommandLineProbeRunTest, FileModeNamesTheMissingKeyOfTheChosenProvider)
{
    writeFile(QStringLiteral("a.wav"), test::toneWav(16000, 1, 0.1));
    struct Case {
        const char* fileModel;
        std::function<void()> arrange;
        QString line;
    };
    const Case cases[] = {
        {"default", [] {}, CommandLineMessages::geminiMissingKey()},
        {"gemini-3.6-flash", [this] { setOpenAIKeychainKey(openAIKey); },
            CommandLineMessages::geminiMissingKey()},
        {"gpt-6-luna", [this] { setGeminiKeychainKey(geminiKey); },
            CommandLineMessages::openAIMissingKey()},
        // An empty keyring key is not replaced by the ".env" key.
        {"gpt-6-luna",
            [this] {
                setOpenAIKeychainKey({});
                writeEnv("OPENAI_API_KEY=" + openAIKey.toUtf8() + "\n");
            },
            CommandLineMessages::openAIMissingKey()},
        {"gpt-6-luna",
            [this] { setOpenAIKeychainKey(QStringLiteral("sk-abc\r\nX-Injected: yes")); },
            CommandLineMessages::openAIMissingKey()},
        {"default", [this] { setGeminiKeychainKey(QStringLiteral("  \n")); },
            CommandLineMessages::geminiMissingKey()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileModel);
        resetKeyring();
        writeEnv("");
        setModels(QStringLiteral("default"), QString::fromUtf8(c.fileModel));
        m_lines.clear();
        c.arrange();

        EXPECT_FALSE(
            CommandLineProbes::runFileMode(path(QStringLiteral("a.wav")), *m_store, m_services));
        EXPECT_EQ(lines(), QStringList{c.line});
    }
    EXPECT_TRUE(m_http.requests().isEmpty());
}

TEST_F(CommandLineProbeRunTest, FileModeRefusesAnEnvKeyWithAControlCharacterByName)
{
    writeFile(QStringLiteral("a.wav"), test::toneWav(16000, 1, 0.1));
    struct Case {
        const char* fileModel;
        QByteArray environment;
        QString variable;
    };
    const Case cases[] = {
        {"default", QByteArray("GEMINI_API_KEY=abc\0def\n", 23), "GEMINI_API_KEY"},
        {"gpt-6-luna",
            "OPENAI_API_KEY=sk-abc\x7f"
            "def\n",
            "OPENAI_API_KEY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileModel);
        resetKeyring();
        writeEnv(c.environment);
        setModels(QStringLiteral("default"), QString::fromUtf8(c.fileModel));
        m_lines.clear();

        EXPECT_FALSE(
            CommandLineProbes::runFileMode(path(QStringLiteral("a.wav")), *m_store, m_services));

        const EnvironmentKeyError refusal(c.variable);
        EXPECT_EQ(lines(), QStringList{QStringLiteral("[エラー] ") + refusal.description()});
        EXPECT_TRUE(log().contains(refusal.logLine())) << log().toStdString();
        for (const QString& text : lines() + QStringList{log()})
            EXPECT_FALSE(text.contains(QStringLiteral("abc"))) << text.toStdString();
    }
    EXPECT_TRUE(m_http.requests().isEmpty());
}

TEST_F(CommandLineProbeRunTest, FileModeFailuresArePrintedWithoutTheKey)
{
    setGeminiKeychainKey(geminiKey);
    writeFile(QStringLiteral("a.wav"), test::toneWav(16000, 1, 0.1));

    // A missing file: nothing is sent.
    EXPECT_FALSE(
        CommandLineProbes::runFileMode(path(QStringLiteral("missing.m4a")), *m_store, m_services));
    ASSERT_EQ(lines().size(), 1);
    EXPECT_TRUE(lines()[0].startsWith(QStringLiteral("[エラー] ")));
    EXPECT_TRUE(lines()[0].contains(QStringLiteral("missing.m4a")));
    EXPECT_TRUE(m_http.requests().isEmpty());

    // A refusal by the service, its body pretty-printed over several lines: one line out.
    m_lines.clear();
    m_http.enqueue(test::ScriptedReply::json(403,
        "{\n  \"error\": {\n    \"code\": 403,\n    \"message\": \"denied\",\r\n\t\"status\": "
        "\"PERMISSION_DENIED\"\n  }\n}\n"));
    EXPECT_FALSE(
        CommandLineProbes::runFileMode(path(QStringLiteral("a.wav")), *m_store, m_services));
    ASSERT_EQ(lines().size(), 2);
    EXPECT_EQ(lines()[1],
        QStringLiteral("[エラー] HTTP 403: { \"error\": { \"code\": 403, \"message\": \"denied\", "
                       "\"status\": \"PERMISSION_DENIED\" } }"));

    // No server at all: the transport error's text never holds the address with the key.
    m_lines.clear();
    const quint16 closed = test::LocalHttpServer::closedPort();
    m_services.makeGeminiClient = [closed] {
        return std::make_unique<GeminiClient>(std::make_shared<QtHttpSession>(), 0ms,
            QUrl(QStringLiteral("http://127.0.0.1:") + QString::number(closed)));
    };
    EXPECT_FALSE(
        CommandLineProbes::runFileMode(path(QStringLiteral("a.wav")), *m_store, m_services));
    ASSERT_EQ(lines().size(), 2);
    EXPECT_TRUE(lines()[1].startsWith(QStringLiteral("[エラー] "))) << lines()[1].toStdString();
    for (const QString& line : lines() + QStringList{log()}) {
        EXPECT_FALSE(line.contains(geminiKey)) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("127.0.0.1"))) << line.toStdString();
    }
}

} // namespace

namespace {

// ------------------------------------------------------------------------ keys as meant

TEST_F(CommandLineProbeRunTest, KeyringKeysStoredWithALineEndGoOutTrimmedInEveryMode)
{
    writeFile(QStringLiteral("a.wav"), test::toneWav(16000, 1, 0.25));
    setGeminiKeychainKey(geminiKey + QStringLiteral("\n"));
    setOpenAIKeychainKey(QStringLiteral(" ") + openAIKey + QStringLiteral("\r\n"));

    // The quota probe: a refusal that is no rate limit ends it after one request.
    m_http.enqueue(
        test::ScriptedReply::json(400, test::GeminiBodies::error(400, "INVALID_ARGUMENT")));
    EXPECT_TRUE(
        CommandLineProbes::runQuotaProbe(probeArgs({"--quota-probe"}), *m_store, m_services));
    // The file mode with either provider.
    m_http.enqueue(test::ScriptedReply::json(200, test::GeminiBodies::answer({"はい"})));
    EXPECT_TRUE(
        CommandLineProbes::runFileMode(path(QStringLiteral("a.wav")), *m_store, m_services));
    setModels(QStringLiteral("default"), QStringLiteral("gpt-6-luna"));
    m_http.enqueue(test::ScriptedReply::json(200, R"({"text":"はい"})"));
    m_http.enqueue(test::ScriptedReply::json(
        200, R"({"choices":[{"message":{"role":"assistant","content":"はい。"}}]})"));
    EXPECT_TRUE(
        CommandLineProbes::runFileMode(path(QStringLiteral("a.wav")), *m_store, m_services));

    const QList<test::RecordedRequest> requests = m_http.requests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_EQ(requests[0].query, "key=" + geminiKey.toUtf8());
    EXPECT_EQ(requests[1].query, "key=" + geminiKey.toUtf8());
    EXPECT_EQ(requests[2].header("Authorization"), "Bearer " + openAIKey.toUtf8());
    EXPECT_EQ(requests[3].header("Authorization"), "Bearer " + openAIKey.toUtf8());

    // The live probe.
    test::LiveServiceStandIn standIn;
    useLiveStandIn(standIn);
    EXPECT_TRUE(CommandLineProbes::runLiveProbe(
        probeArgs({"--live-probe", path(QStringLiteral("a.wav"))}), *m_store, m_services));
    EXPECT_EQ(standIn.requestUrl().query(), QStringLiteral("key=") + geminiKey);
}

} // namespace
