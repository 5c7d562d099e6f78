#include "cli/CommandLineHelp.h"
#include "cli/CommandLineProbes.h"

#include "Providers/Keys/EnvironmentKeyError.h"
#include "Shell/ReleaseNotes/ReleaseNotesData.h"
#include "Storage/DataStore.h"

#include "support/ExternalTool.h"
#include "support/GeminiBodies.h"
#include "support/LiveServiceStandIn.h"
#include "support/LocalHttpServer.h"
#include "support/TempDataDir.h"
#include "support/TestAudio.h"
#include "support/VocapelProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace vocapel;
using namespace std::chrono_literals;

namespace {

const QString geminiKey = QStringLiteral("AIza-end-to-end-key");

// Runs of the real executable, each with a home, data and configuration folder of its own
// and no reachable keyring.
class VocapelExecutableTest : public test::TempDataDir {
protected:
    void SetUp() override
    {
        TempDataDir::SetUp();
        m_environment = test::vocapelEnvironment(dir());
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
            QStringLiteral("unix:path=/nonexistent/vocapel-no-bus"));
    }

    QString dataDir() const { return test::vocapelDataDirectory(dir()); }
    void writeData(const QString& name, const QByteArray& bytes)
    {
        writeFile(QStringLiteral("data/Vocapel/") + name, bytes);
    }
    QByteArray readData(const QString& name) const
    {
        return readFile(QStringLiteral("data/Vocapel/") + name);
    }

    test::VocapelRun run(const QStringList& arguments)
    {
        test::VocapelRun result = test::runVocapel(arguments, m_environment);
        EXPECT_TRUE(result.finished) << result.standardError.toStdString();
        return result;
    }

    QProcessEnvironment m_environment;
};

TEST_F(VocapelExecutableTest, UsageErrorsPrintTheirLineAndEndWithStatusOne)
{
    const std::pair<QStringList, QString> cases[] = {
        {{"--quota-probe", "--rounds", "0"}, CommandLineMessages::quotaUsage()},
        {{"--rounds", "-2", "--quota-probe"}, CommandLineMessages::quotaUsage()},
        {{"--live-probe"}, CommandLineMessages::liveUsage()},
        {{"--live-probe", "a.wav", "--mode", "fast"}, CommandLineMessages::liveUsage()},
    };
    for (const auto& [arguments, line] : cases) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const test::VocapelRun result = run(arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.standardOutput, line.toUtf8() + "\n");
    }
}

TEST_F(VocapelExecutableTest, HelpAndVersionPrintAndEndWithoutRunningAnUnknownOptionFails)
{
    // No display at all: none of these may start the desktop program.
    m_environment.remove(QStringLiteral("DISPLAY"));
    m_environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const struct {
        QStringList arguments;
        int exitCode;
        QString output;
    } cases[] = {
        {{"--help"}, 0, CommandLineHelp::usage()},
        {{"-h"}, 0, CommandLineHelp::usage()},
        // One version everywhere: the newest release note's.
        {{"--version"}, 0, QStringLiteral("Vocapel ") + ReleaseNotesData::all().first().version},
        {{"--nonsense"}, 1, CommandLineHelp::unknownOption(QStringLiteral("--nonsense"))},
        {{"--file", "a.wav", "--verbose"}, 1,
            CommandLineHelp::unknownOption(QStringLiteral("--verbose"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const test::VocapelRun result = run(c.arguments);
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(QString::fromUtf8(result.standardOutput), c.output + QLatin1Char('\n'));
    }
    EXPECT_FALSE(QFileInfo::exists(dataDir())) << "nothing was opened or written";
}

TEST_F(VocapelExecutableTest, AnOriginVariableThatIsNoAddressStopsTheRunBeforeAnyKeyIsUsed)
{
    writeData(QStringLiteral(".env"), "GEMINI_API_KEY=" + geminiKey.toUtf8() + "\n");
    writeFile(QStringLiteral("speech.wav"), test::toneWav(16000, 1, 0.3));
    m_environment.insert(QStringLiteral("VOCAPEL_GEMINI_ORIGIN"), QStringLiteral("127.0.0.1:8080"));

    const test::VocapelRun result
        = run({QStringLiteral("--file"), path(QStringLiteral("speech.wav"))});

    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(result.lines().size(), 1) << result.standardOutput.toStdString();
    EXPECT_TRUE(result.lines()[0].startsWith(QStringLiteral("[エラー] VOCAPEL_GEMINI_ORIGIN")))
        << result.lines()[0].toStdString();
    // The run stopped before the log (or anything else) was written.
    EXPECT_FALSE(QFileInfo::exists(dataDir() + QStringLiteral("/vocapel.log")));
}

TEST_F(VocapelExecutableTest, ADataDirectoryThatCannotBeMadeEndsTheRunWithAnError)
{
    writeFile(QStringLiteral("not-a-folder"), "x");
    m_environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("not-a-folder")));

    const test::VocapelRun result = run({QStringLiteral("--file"), QStringLiteral("a.wav")});

    EXPECT_EQ(result.exitCode, 1);
    ASSERT_EQ(result.lines().size(), 1) << result.standardOutput.toStdString();
    EXPECT_TRUE(result.lines()[0].startsWith(QStringLiteral("[エラー] ")));
    EXPECT_GT(result.lines()[0].size(), 8);
}

TEST_F(VocapelExecutableTest, FileModeTranscribesThroughTheGeminiOriginFromTheEnvironment)
{
    test::LocalHttpServer gemini;
    gemini.enqueue(test::ScriptedReply::json(200, test::GeminiBodies::answer({"こんにちは"})));
    m_environment.insert(QStringLiteral("VOCAPEL_GEMINI_ORIGIN"), gemini.origin().toString());
    writeData(QStringLiteral(".env"), "GEMINI_API_KEY=" + geminiKey.toUtf8() + "\n");

    // A real M4A when the ffmpeg program is there; the bytes travel unchanged either way.
    writeFile(QStringLiteral("speech.wav"), test::toneWav(16000, 1, 1.0));
    QString speech = path(QStringLiteral("speech.wav"));
    if (const std::optional<QString> ffmpeg = test::findTool(QStringLiteral("ffmpeg"))) {
        const test::ToolRun encode = test::runTool(*ffmpeg,
            {QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                QStringLiteral("-i"), speech, path(QStringLiteral("speech.m4a"))});
        ASSERT_EQ(encode.exitCode, 0) << encode.standardError.toStdString();
    } else {
        QFile::copy(speech, path(QStringLiteral("speech.m4a")));
    }
    const QByteArray audio = readFile(QStringLiteral("speech.m4a"));

    const test::VocapelRun result
        = run({QStringLiteral("--file"), path(QStringLiteral("speech.m4a"))});

    EXPECT_EQ(result.exitCode, 0);
    const QStringList lines = result.lines();
    ASSERT_EQ(lines.size(), 2) << result.standardOutput.toStdString();
    EXPECT_EQ(lines[0],
        CommandLineProbes::fileModeAnnouncement(QStringLiteral("speech.m4a"), audio.size()));
    // The seconds with a decimal point whatever the locale says.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\[結果 \d+\.\ds\] こんにちは$)"))
                    .match(lines[1])
                    .hasMatch())
        << lines[1].toStdString();

    ASSERT_EQ(gemini.requests().size(), 1);
    const test::RecordedRequest request = gemini.requests()[0];
    EXPECT_EQ(request.queryItem(QStringLiteral("key")), geminiKey);
    bool sawAudio = false;
    const QJsonArray parts = QJsonDocument::fromJson(request.body)
                                 .object()[QStringLiteral("contents")]
                                 .toArray()
                                 .at(0)
                                 .toObject()[QStringLiteral("parts")]
                                 .toArray();
    for (const QJsonValue& part : parts) {
        const QJsonObject data = part.toObject()[QStringLiteral("inline_data")].toObject();
        if (data.isEmpty())
            continue;
        sawAudio = true;
        EXPECT_EQ(data[QStringLiteral("mime_type")].toString(), QStringLiteral("audio/mp4"));
        EXPECT_EQ(
            QByteArray::fromBase64(data[QStringLiteral("data")].toString().toLatin1()), audio);
    }
    EXPECT_TRUE(sawAudio);

    const QString log = QString::fromUtf8(readData(QStringLiteral("vocapel.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("api send mode=file"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("api ok mode=file")));
    EXPECT_FALSE(log.contains(geminiKey));
    EXPECT_FALSE(result.standardOutput.contains(geminiKey.toUtf8()));
    EXPECT_FALSE(result.standardError.contains(geminiKey.toUtf8()));
}

TEST_F(VocapelExecutableTest, FileModeMasksAKeyTheServiceQuotesBack)
{
    writeFile(QStringLiteral("memo.wav"), test::toneWav(16000, 1, 0.3));
    for (const bool openAI : {false, true}) {
        SCOPED_TRACE(openAI ? "OpenAI" : "Gemini");
        const QString key
            = openAI ? QStringLiteral("sk-proj-quoted-back") : QStringLiteral("AIza-quoted-back");
        test::LocalHttpServer service;
        const QByteArray body = openAI
            ? R"({"error":{"message":"Incorrect API key provided: )" + key.toUtf8()
                + R"(","type":"invalid_request_error","code":"invalid_api_key:)" + key.toUtf8()
                + R"("}})"
            : test::GeminiBodies::error(400, QStringLiteral("FAILED_PRECONDITION"),
                "Refused POST /v1beta/models/m:generateContent?key=" + key);
        service.setResponder(
            [&body](const test::RecordedRequest&) { return test::ScriptedReply::json(400, body); });
        m_environment.insert(openAI ? QStringLiteral("VOCAPEL_OPENAI_ORIGIN")
                                    : QStringLiteral("VOCAPEL_GEMINI_ORIGIN"),
            service.origin().toString());
        writeData(QStringLiteral(".env"),
            (openAI ? "OPENAI_API_KEY=" : "GEMINI_API_KEY=") + key.toUtf8() + "\n");
        {
            DataStore store(dataDir(), nullptr);
            AppConfig config;
            if (openAI)
                config.fileModel = QStringLiteral("gpt-6-luna");
            store.saveConfig(config);
        }

        const test::VocapelRun result
            = run({QStringLiteral("--file"), path(QStringLiteral("memo.wav"))});

        EXPECT_EQ(result.exitCode, 1);
        EXPECT_FALSE(service.requests().isEmpty());
        const QString output = QString::fromUtf8(result.standardOutput);
        const QString log = QString::fromUtf8(readData(QStringLiteral("vocapel.log")));
        EXPECT_TRUE(output.contains(QStringLiteral("[エラー] "))) << output.toStdString();
        for (const QString& text : {output, log, QString::fromUtf8(result.standardError)})
            EXPECT_FALSE(text.contains(key)) << text.toStdString();
        EXPECT_TRUE((output + log).contains(key.left(4) + QStringLiteral("••••")))
            << output.toStdString() << log.toStdString();
    }
}

TEST_F(VocapelExecutableTest, TheLaunchMakesAPrivateDataDirectoryAndSeedsTheDictionaryOnce)
{
    const test::VocapelRun first
        = run({QStringLiteral("--file"), path(QStringLiteral("none.m4a"))});
    // No key anywhere: the file mode says so and ends with the failure status.
    EXPECT_EQ(first.exitCode, 1);
    EXPECT_EQ(first.lines(), QStringList{CommandLineMessages::geminiMissingKey()});

    const QFileDevice::Permissions permissions = QFileInfo(dataDir()).permissions();
    EXPECT_TRUE(permissions.testFlags(
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    EXPECT_FALSE(permissions
        & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    DataStore store(dataDir(), nullptr);
    const QList<DictionaryEntry> seeded = store.loadDictionary();
    ASSERT_EQ(seeded.size(), 1);
    EXPECT_EQ(seeded[0].surface, QStringLiteral("ボカペル"));
    QSettings defaults(path(QStringLiteral("config/Vocapel/Vocapel.conf")), QSettings::IniFormat);
    EXPECT_TRUE(defaults.value(QStringLiteral("hasSeededDefaultDictionary")).toBool());

    // The user removes the entry; later runs leave the dictionary alone.
    store.saveDictionary({});
    run({QStringLiteral("--quota-probe")});
    EXPECT_TRUE(store.loadDictionary().isEmpty());
}

TEST_F(VocapelExecutableTest, AnUnreadableSettingsFileIsKeptAsideBeforeTheSeedingWrites)
{
    QByteArray damaged(2048, '\0');
    QRandomGenerator generator(2048);
    for (char& byte : damaged)
        byte = char(generator.bounded(256));
    writeFile(QStringLiteral("config/Vocapel/Vocapel.conf"), damaged);

    const test::VocapelRun result
        = run({QStringLiteral("--file"), path(QStringLiteral("none.m4a"))});
    EXPECT_EQ(result.lines(), QStringList{CommandLineMessages::geminiMissingKey()});

    const QStringList copies = QDir(path(QStringLiteral("config/Vocapel")))
                                   .entryList({QStringLiteral("Vocapel.conf.broken-*")});
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(readFile(QStringLiteral("config/Vocapel/") + copies[0]), damaged);
    const QByteArray rewritten = readFile(QStringLiteral("config/Vocapel/Vocapel.conf"));
    EXPECT_FALSE(rewritten.contains("%U")) << rewritten.toStdString();
    const QSettings defaults(
        path(QStringLiteral("config/Vocapel/Vocapel.conf")), QSettings::IniFormat);
    EXPECT_EQ(defaults.allKeys(), QStringList{QStringLiteral("hasSeededDefaultDictionary")});
    EXPECT_TRUE(QString::fromUtf8(readData(QStringLiteral("vocapel.log")))
                    .contains(QStringLiteral("settings: unreadable file moved to ") + copies[0]));
}

TEST_F(VocapelExecutableTest, AnEnvKeyWithANulInsideIsRefusedByName)
{
    writeData(QStringLiteral(".env"), QByteArray("GEMINI_API_KEY=abc\0def\n", 23));

    const test::VocapelRun result
        = run({QStringLiteral("--file"), path(QStringLiteral("none.m4a"))});

    EXPECT_EQ(result.exitCode, 1);
    const EnvironmentKeyError refusal(QStringLiteral("GEMINI_API_KEY"));
    EXPECT_EQ(result.lines(), QStringList{QStringLiteral("[エラー] ") + refusal.description()});
    const QString log = QString::fromUtf8(readData(QStringLiteral("vocapel.log")));
    EXPECT_TRUE(log.contains(refusal.logLine())) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("abc"))) << log.toStdString();
}

TEST_F(VocapelExecutableTest, WithoutASessionBusTheKeyringFailsFastAndEnvKeysServe)
{
    writeData(QStringLiteral(".env"), "GEMINI_API_KEY=" + geminiKey.toUtf8() + "\n");
    test::LocalHttpServer gemini;
    m_environment.insert(QStringLiteral("VOCAPEL_GEMINI_ORIGIN"), gemini.origin().toString());
    for (const bool unset : {false, true}) {
        SCOPED_TRACE(unset ? "no bus address" : "unreachable bus");
        if (unset)
            m_environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

        // The quota probe takes the keyring's key only, and says there is none; the other
        // modes take precedence in order, so "--file" never runs here.
        const test::VocapelRun result = test::runVocapel(
            {QStringLiteral("--file"), QStringLiteral("x.m4a"), QStringLiteral("--quota-probe")},
            m_environment, 20s);
        ASSERT_TRUE(result.finished) << "the keyring read hung";
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.lines(), QStringList{CommandLineMessages::quotaMissingKey()});
        EXPECT_LT(result.elapsed, 15s);
    }
    EXPECT_TRUE(gemini.requests().isEmpty());
}

TEST_F(VocapelExecutableTest, LiveProbeStreamsToTheLiveOriginFromTheEnvironment)
{
    test::LiveServiceStandIn live({.finalText = QStringLiteral("今日は晴れ")});
    m_environment.insert(QStringLiteral("VOCAPEL_GEMINI_LIVE_ORIGIN"), live.origin().toString());
    writeData(QStringLiteral(".env"), "GEMINI_API_KEY=" + geminiKey.toUtf8() + "\n");
    writeFile(QStringLiteral("speech.wav"), test::toneWav(16000, 1, 0.3));

    const test::VocapelRun result
        = run({QStringLiteral("--live-probe"), path(QStringLiteral("speech.wav"))});

    EXPECT_EQ(result.exitCode, 0) << result.standardOutput.toStdString();
    const QStringList lines = result.lines();
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[lines.size() - 3], QStringLiteral("--- assembled ---"));
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("今日は晴れ"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^finals=1 interims=0 elapsed=\d+\.\d{3}s$)"))
                    .match(lines.last())
                    .hasMatch())
        << lines.last().toStdString();
    EXPECT_EQ(live.audioChunks().size(), 3);
    // The seeded dictionary entry goes out as vocabulary.
    EXPECT_EQ(live.setup()[QStringLiteral("inputAudioTranscription")]
                  .toObject()[QStringLiteral("customVocabulary")]
                  .toArray(),
        QJsonArray{QStringLiteral("ボカペル")});
    EXPECT_FALSE(result.standardOutput.contains(geminiKey.toUtf8()));
}

TEST_F(VocapelExecutableTest, WithoutItsMediaModuleADecodeFailsWithAJapaneseErrorNotACrash)
{
    // The executable alone in a folder, as after an install that lost the module. A hard
    // link keeps the test fast; a copy serves where the folders are on different disks.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("alone"))));
    const QString alone = path(QStringLiteral("alone/vocapel"));
    const QByteArray from = QFile::encodeName(test::vocapelExecutable());
    if (::link(from.constData(), QFile::encodeName(alone).constData()) != 0)
        ASSERT_TRUE(QFile::copy(test::vocapelExecutable(), alone));
    writeData(QStringLiteral(".env"), "GEMINI_API_KEY=" + geminiKey.toUtf8() + "\n");
    writeFile(QStringLiteral("speech.wav"), test::toneWav(16000, 1, 0.3));

    const test::VocapelRun result = test::runVocapelAt(
        alone, {QStringLiteral("--live-probe"), path(QStringLiteral("speech.wav"))}, m_environment);

    ASSERT_TRUE(result.finished) << result.standardError.toStdString();
    EXPECT_EQ(result.exitCode, 1) << result.standardError.toStdString();
    EXPECT_EQ(result.lines(),
        QStringList{
            QStringLiteral("[エラー] 音声処理モジュール（vocapel-media.so）が見つかりません。"
                           "ボカペルを入れ直してください")});
}

TEST_F(VocapelExecutableTest, FileModeWithAnOpenAIModelUsesTheOpenAIOriginFromTheEnvironment)
{
    test::LocalHttpServer openAI;
    openAI.enqueue(test::ScriptedReply::json(200, R"({"text":"こんにちは"})"));
    openAI.enqueue(test::ScriptedReply::json(
        200, R"({"choices":[{"message":{"role":"assistant","content":"こんにちは。"}}]})"));
    m_environment.insert(QStringLiteral("VOCAPEL_OPENAI_ORIGIN"), openAI.origin().toString());
    const QString openAIKey = QStringLiteral("sk-end-to-end");
    writeData(QStringLiteral(".env"), "OPENAI_API_KEY=" + openAIKey.toUtf8() + "\n");
    {
        DataStore store(dataDir(), nullptr);
        AppConfig config;
        config.fileModel = QStringLiteral("gpt-6-luna");
        store.saveConfig(config);
    }
    writeFile(QStringLiteral("memo.wav"), test::toneWav(16000, 1, 0.5));

    const test::VocapelRun result
        = run({QStringLiteral("--file"), path(QStringLiteral("memo.wav"))});

    EXPECT_EQ(result.exitCode, 0);
    ASSERT_EQ(result.lines().size(), 2) << result.standardOutput.toStdString();
    EXPECT_TRUE(result.lines()[1].endsWith(QStringLiteral("s] こんにちは。")))
        << result.lines()[1].toStdString();
    ASSERT_EQ(openAI.requests().size(), 2);
    EXPECT_EQ(openAI.requests()[0].header("Authorization"), "Bearer " + openAIKey.toUtf8());
    EXPECT_FALSE(QString::fromUtf8(readData(QStringLiteral("vocapel.log"))).contains(openAIKey));
}

} // namespace
