// test-labels: x11 audio keyring
#include "Storage/KeychainBackend.h"
#include "Storage/KeychainStore.h"
#include "platform/PlatformServices.h"

#include "support/ExternalTool.h"
#include "support/GeminiBodies.h"
#include "support/LocalHttpServer.h"
#include "support/PasteTargetProcess.h"
#include "support/SpokenJapanese.h"
#include "support/TempDataDir.h"
#include "support/VocapelProcess.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace std::chrono_literals;

namespace {

const QString geminiKey = QStringLiteral("AIza-whole-road-key");
const QString spokenText = QStringLiteral("今日はいい天気ですね。");

// The program as a user meets it: launched on the test display with its own folders, the
// key in the test run's keyring, the Gemini service at a local stand-in, the dictation
// hotkey pressed through the X server, speech played into the microphone and the text
// pasted into another program's field.
class VocapelDictationRoad : public test::TempDataDir {
protected:
    void SetUp() override
    {
        TempDataDir::SetUp();
        ASSERT_TRUE(m_runtime.isValid());
        ASSERT_TRUE(test::findTool("xdotool")) << "xdotool is installed by scripts/setup";
        ASSERT_TRUE(test::findTool("ffprobe")) << "ffprobe is not installed";
        QString error;
        speech = test::SpokenJapanese::make(path("speech.wav"), spokenText, &error);
        ASSERT_GT(speech.seconds, 0.5) << error.toStdString();
        KeychainStore(std::nullopt, createKeychainBackend()).set(geminiKey);
        gemini.enqueue(test::ScriptedReply::json(200, test::GeminiBodies::answer({spokenText})));

        environment = test::vocapelEnvironment(dir());
        // A runtime folder of its own for the single-instance socket; the sound server's
        // socket stays where the test run's server made it.
        environment.insert("PULSE_SERVER",
            "unix:" + QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath("pulse/native"));
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        environment.insert("VOCAPEL_GEMINI_ORIGIN", gemini.origin().toString());
        environment.remove("QT_QPA_PLATFORM");
        QSettings(path("config/Vocapel/Vocapel.conf"), QSettings::IniFormat)
            .setValue("hasShownInitialAPIKeyPrompt", true);
    }

    void TearDown() override
    {
        createKeychainBackend()->remove({KeychainStore::service(), KeychainStore::account(),
            KeychainStore::label(), std::nullopt});
    }

    void configure(const QString& recordStyle)
    {
        ASSERT_TRUE(QDir().mkpath(dataDir()));
        const QJsonObject config{{"audio_retention", "all"}, {"record_style", recordStyle}};
        writeFile("data/Vocapel/config.json", QJsonDocument(config).toJson());
    }

    QString dataDir() const { return test::vocapelDataDirectory(dir()); }
    QString logPath() const { return QDir(dataDir()).filePath("vocapel.log"); }
    QString log() const
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static void xdotool(const QStringList& arguments)
    {
        const test::ToolRun run = test::runTool("xdotool", arguments);
        ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    }

    // The text arrived, its history line names it, and the kept recording is an M4A.
    void expectTheWholeRoad()
    {
        EXPECT_TRUE(target.waitForText(spokenText, 60000)) << target.text().toStdString() << "\n"
                                                           << log().toStdString();
        ASSERT_EQ(gemini.requests().size(), 1) << log().toStdString();
        EXPECT_EQ(gemini.requests()[0].queryItem("key"), geminiKey) << "the key from the keyring";

        QByteArray history;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                history = readFile("data/Vocapel/history.jsonl");
                return history.contains(spokenText.toUtf8());
            },
            30000))
            << history.toStdString();
        const QJsonObject record
            = QJsonDocument::fromJson(history.trimmed().split('\n').last()).object();
        EXPECT_EQ(record.value("text").toString(), spokenText);

        const QStringList kept
            = QDir(QDir(dataDir()).filePath("recordings")).entryList({"*.m4a"}, QDir::Files);
        ASSERT_EQ(kept.size(), 1) << log().toStdString();
        const test::ToolRun probe = test::runTool("ffprobe",
            {"-v", "error", "-show_entries", "format=format_name", "-of", "csv=p=0",
                QDir(dataDir()).filePath("recordings/" + kept[0])});
        EXPECT_EQ(probe.exitCode, 0) << probe.standardError.toStdString();
        EXPECT_TRUE(probe.standardOutput.contains("mp4")) << probe.standardOutput.toStdString();
    }

    test::SpokenJapanese speech;
    test::LocalHttpServer gemini;
    test::PasteTargetProcess target;
    QProcessEnvironment environment;

private:
    QTemporaryDir m_runtime;
};

} // namespace

TEST_F(VocapelDictationRoad, TogglePressSpeakPressPastesTheText)
{
    configure("toggle");
    test::RunningVocapel vocapel({}, environment);
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(), "hotkeys registered: ")) << log().toStdString();

    xdotool({"key", "super+shift+space"});
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(), "recording started")) << log().toStdString();
    QString error;
    ASSERT_TRUE(speech.playIntoMicrophone(&error)) << error.toStdString();
    // The field that has the keyboard focus when the text arrives.
    ASSERT_TRUE(target.startLineEdit());
    xdotool({"key", "super+shift+space"});

    expectTheWholeRoad();
    // The recording was encoded by the media module, loaded from beside the program.
    EXPECT_FALSE(vocapel.mappedFiles().filter("/app/vocapel-media.so").isEmpty());
    EXPECT_TRUE(log().contains("media module loaded: ")) << log().toStdString();
    EXPECT_FALSE(log().contains("m4a stream FAILED")) << log().toStdString();
    EXPECT_EQ(vocapel.quit().exitCode, 0);
}

TEST_F(VocapelDictationRoad, HoldDownSpeakReleasePastesTheText)
{
    configure("hold");
    test::RunningVocapel vocapel({}, environment);
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(), "hotkeys registered: ")) << log().toStdString();

    xdotool({"keydown", "super+shift+space"});
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(), "recording started")) << log().toStdString();
    QString error;
    const bool played = speech.playIntoMicrophone(&error);
    const bool focused = target.startLineEdit();
    xdotool({"keyup", "super+shift+space"});
    ASSERT_TRUE(played) << error.toStdString();
    ASSERT_TRUE(focused);

    expectTheWholeRoad();
    EXPECT_EQ(vocapel.quit().exitCode, 0);
}
