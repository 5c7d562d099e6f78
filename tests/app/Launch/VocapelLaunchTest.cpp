// test-labels: x11
#include "Reports/RunningMarker.h"
#include "Shell/ReleaseNotes/ReleaseNotesData.h"

#include "support/ExternalTool.h"
#include "support/LocalHttpServer.h"
#include "support/TempDataDir.h"
#include "support/VocapelProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace std::chrono_literals;

namespace {

// Graphical launches of the real executable on the test display, each with its own home,
// data, configuration and runtime folder, and no keyring.
class VocapelLaunchTest : public test::TempDataDir {
protected:
    void SetUp() override
    {
        TempDataDir::SetUp();
        ASSERT_TRUE(m_runtime.isValid());
        environment = test::vocapelEnvironment(dir());
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vocapel-no-bus");
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        environment.remove("QT_QPA_PLATFORM");
        setDefault("hasShownInitialAPIKeyPrompt", true);
    }

    void setDefault(const QString& key, const QVariant& value)
    {
        QSettings defaults(path("config/Vocapel/Vocapel.conf"), QSettings::IniFormat);
        defaults.setValue(key, value);
    }

    QString dataDir() const { return test::vocapelDataDirectory(dir()); }
    QString logPath() const { return QDir(dataDir()).filePath("vocapel.log"); }
    QString markerPath() const { return QDir(dataDir()).filePath("running.json"); }
    QString log() const
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The visible windows of the process, as xdotool ids.
    static QStringList visibleWindows(const test::RunningVocapel& vocapel)
    {
        const test::ToolRun search = test::runTool(
            "xdotool", {"search", "--onlyvisible", "--pid", QString::number(vocapel.pid())});
        return QString::fromUtf8(search.standardOutput).split('\n', Qt::SkipEmptyParts);
    }

    // The visible windows titled "ボカペル".
    static QStringList mainWindows(const test::RunningVocapel& vocapel)
    {
        QStringList found;
        for (const QString& window : visibleWindows(vocapel)) {
            if (test::runTool("xdotool", {"getwindowname", window}).standardOutput.trimmed()
                == QByteArray("ボカペル"))
                found.append(window);
        }
        return found;
    }

    // The visible window titled "ボカペル", once there is one.
    static QString waitForMainWindow(const test::RunningVocapel& vocapel)
    {
        QStringList found;
        QTest::qWaitFor(
            [&] {
                found = mainWindows(vocapel);
                return !found.isEmpty();
            },
            30000);
        return found.value(0);
    }

    QJsonObject config() const
    {
        QFile file(QDir(dataDir()).filePath("config.json"));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object()
                                              : QJsonObject();
    }

    QProcessEnvironment environment;

private:
    QTemporaryDir m_runtime;
};

} // namespace

TEST_F(VocapelLaunchTest, ALaunchMarksItsRunRegistersTheHotkeysAndQuitsClean)
{
    test::RunningVocapel vocapel({}, environment);
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(), "hotkeys registered: ")) << log().toStdString();
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(), "mem: "));

    EXPECT_FALSE(waitForMainWindow(vocapel).isEmpty()) << "the main window is shown at launch";

    const std::optional<RunningMarker> marker = RunningMarkerStore{dataDir()}.read();
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->pid, vocapel.pid());
    EXPECT_EQ(marker->version, ReleaseNotesData::all().first().version);
    EXPECT_LE(marker->launchedAt.secsTo(QDateTime::currentDateTimeUtc()), 120);

    const test::VocapelRun run = vocapel.quit();
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(markerPath())) << "a clean end leaves no marker";
}

TEST_F(VocapelLaunchTest, AtRestTheProgramMapsNoMediaLibrary)
{
    test::RunningVocapel vocapel({}, environment);
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(), "hotkeys registered: ")) << log().toStdString();
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(), "mem: "));
    EXPECT_FALSE(waitForMainWindow(vocapel).isEmpty());

    // The media library and everything it pulls in come with the module, on first use.
    const QStringList mapped = vocapel.mappedFiles();
    ASSERT_FALSE(mapped.filter("libQt6Core").isEmpty()) << "the maps were read";
    for (const char* library :
        {"vocapel-media.so", "libavcodec", "libavformat", "libavutil", "libswresample"})
        EXPECT_TRUE(mapped.filter(library).isEmpty()) << library;
    EXPECT_FALSE(log().contains("media module")) << log().toStdString();
    EXPECT_EQ(vocapel.quit().exitCode, 0);
}

TEST_F(VocapelLaunchTest, ACrashedRunIsFoundAndHandledAtTheNextLaunch)
{
    // "never": the next launch handles the crash without an alert or an upload.
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    writeFile("data/Vocapel/config.json", R"({"crash_report_policy": "never"})");
    const QString crashLogs = path("state/Vocapel/DiagnosticReports");

    test::RunningVocapel crashing({}, environment);
    ASSERT_TRUE(crashing.waitForLogLine(logPath(), "hotkeys registered: ")) << log().toStdString();
    const qint64 crashedPid = crashing.pid();
    ASSERT_EQ(::kill(pid_t(crashedPid), SIGSEGV), 0);
    const test::VocapelRun crashed = crashing.waitForExit();
    ASSERT_TRUE(crashed.finished);
    EXPECT_EQ(crashed.exitCode, -1) << "the signal still ends the program";
    ASSERT_TRUE(QFile::exists(markerPath())) << "no clean end";
    const QStringList written = QDir(crashLogs).entryList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].startsWith("Vocapel-"));
    EXPECT_TRUE(written[0].endsWith(QStringLiteral("-%1.ips").arg(crashedPid)));

    test::RunningVocapel next({}, environment);
    const auto handled = [&] {
        return QSettings(path("config/Vocapel/Vocapel.conf"), QSettings::IniFormat)
            .value("vocapel.crashReport.lastHandledFile")
            .toString();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return handled() == written[0]; }, 60000))
        << log().toStdString();
    EXPECT_FALSE(log().contains("[crash-report]")) << "nothing is sent with \"never\"";
    EXPECT_EQ(RunningMarkerStore{dataDir()}.read()->pid, next.pid());
    EXPECT_EQ(next.quit().exitCode, 0);
}

TEST_F(VocapelLaunchTest, AMarkerThatCannotBeWrittenIsLoggedAndTheRunGoesOn)
{
    // A folder where the file should be: it can be neither replaced nor removed.
    ASSERT_TRUE(QDir().mkpath(markerPath()));
    test::RunningVocapel vocapel({}, environment);
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(), "hotkeys registered: ")) << log().toStdString();
    EXPECT_TRUE(log().contains("running marker write FAILED"));
    const test::VocapelRun run = vocapel.quit();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(log().contains("running marker removal FAILED")) << "nothing was written";
    EXPECT_TRUE(QFileInfo(markerPath()).isDir());
}

TEST_F(VocapelLaunchTest, ASecondCopyEndsAtOnceAndBringsTheFirstForward)
{
    // With a tray to hold the status item and the window not wanted at launch, the first
    // copy starts hidden.
    const std::optional<QString> trayer = test::findTool("trayer");
    ASSERT_TRUE(trayer) << "trayer is installed by scripts/setup";
    QProcess tray;
    tray.start(*trayer,
        {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120", "--height",
            "24"});
    ASSERT_TRUE(tray.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, 30000));
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    writeFile("data/Vocapel/config.json", R"({"show_main_window_on_start": false})");

    test::RunningVocapel first({}, environment);
    ASSERT_TRUE(first.waitForLogLine(logPath(), "hotkeys registered: ")) << log().toStdString();
    EXPECT_TRUE(mainWindows(first).isEmpty());

    const test::VocapelRun second = test::runVocapel({}, environment, 5s);
    EXPECT_TRUE(second.finished) << "the second copy must end within 5 s";
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(RunningMarkerStore{dataDir()}.read()->pid, first.pid());
    EXPECT_FALSE(waitForMainWindow(first).isEmpty()) << "the first copy shows its window";

    EXPECT_EQ(first.quit().exitCode, 0);
    tray.terminate();
    tray.waitForFinished();
}

TEST_F(VocapelLaunchTest, ADataDirectoryThatCannotBeMadeShowsTheAlertThenEnds)
{
    const auto xdotool = test::findTool("xdotool");
    ASSERT_TRUE(xdotool) << "xdotool is installed by scripts/setup";
    // The data folder's parent is a file.
    writeFile("blocked", "x");
    environment.insert("XDG_DATA_HOME", path("blocked"));
    test::RunningVocapel vocapel({}, environment);

    test::ToolRun search;
    QTest::qWaitFor(
        [&] {
            search = test::runTool(
                *xdotool, {"search", "--onlyvisible", "--pid", QString::number(vocapel.pid())});
            return search.exitCode == 0;
        },
        30000);
    if (search.exitCode != 0) {
        const test::VocapelRun ended = vocapel.quit(5s);
        FAIL() << "the alert never appeared; vocapel: " << ended.exitCode << " "
               << ended.standardOutput.toStdString() << ended.standardError.toStdString();
    }
    const QString window = QString::fromUtf8(search.standardOutput).split('\n').first();
    EXPECT_EQ(test::runTool(*xdotool, {"getwindowname", window}).standardOutput.trimmed(),
        QByteArray("ボカペル"));
    test::runTool(*xdotool, {"windowfocus", "--sync", window});
    test::runTool(*xdotool, {"key", "--window", window, "Return"});

    const test::VocapelRun run = vocapel.waitForExit();
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
}

TEST_F(VocapelLaunchTest, FileFlagWithoutAPathReportsADataFailureOnTheTerminal)
{
    writeFile("blocked", "x");
    environment.insert("XDG_DATA_HOME", path("blocked"));
    const test::VocapelRun run = test::runVocapel({"--file"}, environment, 30s);
    ASSERT_TRUE(run.finished) << "an alert would have kept it waiting";
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines().size(), 1);
    EXPECT_TRUE(run.lines()[0].startsWith("[エラー] ")) << run.lines()[0].toStdString();
}

TEST_F(VocapelLaunchTest, WithoutADisplayTheRunEndsWithAJapaneseError)
{
    for (const QString& display : {QString(), QString(":987")}) {
        if (display.isEmpty())
            environment.remove("DISPLAY");
        else
            environment.insert("DISPLAY", display);
        const test::VocapelRun run = test::runVocapel({}, environment, 30s);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1) << display.toStdString();
        EXPECT_EQ(run.lines(),
            QStringList{
                "[エラー] 画面（ディスプレイ）に接続できないため、ボカペルを起動できません。"})
            << display.toStdString();
        EXPECT_FALSE(run.standardError.contains("core dumped"));
    }
}

TEST_F(VocapelLaunchTest, ControlEqualsOnTheMainWindowZoomsInOnce)
{
    test::RunningVocapel vocapel({}, environment);
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(), "hotkeys registered: ")) << log().toStdString();
    const QString window = waitForMainWindow(vocapel);
    ASSERT_FALSE(window.isEmpty());
    EXPECT_EQ(config().value("ui_scale").toDouble(1.0), 1.0);

    test::runTool("xdotool", {"windowfocus", "--sync", window});
    test::runTool("xdotool", {"key", "--clearmodifiers", "ctrl+equal"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return config().value("ui_scale").toDouble() != 0; }, 10000))
        << log().toStdString();
    EXPECT_DOUBLE_EQ(config().value("ui_scale").toDouble(), 1.1) << "one press, one step";

    test::runTool("xdotool", {"key", "--clearmodifiers", "ctrl+0"});
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return config().value("ui_scale").toDouble() == 1.0; }, 10000));
    EXPECT_EQ(vocapel.quit().exitCode, 0);
}

TEST_F(VocapelLaunchTest, ControlQOnTheMainWindowEndsTheProgramClean)
{
    test::RunningVocapel vocapel({}, environment);
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(), "hotkeys registered: ")) << log().toStdString();
    const QString window = waitForMainWindow(vocapel);
    ASSERT_FALSE(window.isEmpty());

    test::runTool("xdotool", {"windowfocus", "--sync", window});
    test::runTool("xdotool", {"key", "--clearmodifiers", "ctrl+q"});
    const test::VocapelRun run = vocapel.waitForExit(30s);
    EXPECT_TRUE(run.finished) << "ボカペルを終了 ended the program";
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(markerPath())) << "a clean end leaves no marker";
}

TEST_F(VocapelLaunchTest, SigtermWhileTheFirstKeyPromptShowsEndsTheProgram)
{
    // No key anywhere and the prompt never shown: the launch asks for a key.
    setDefault("hasShownInitialAPIKeyPrompt", false);
    test::RunningVocapel vocapel({}, environment);
    ASSERT_TRUE(vocapel.started());
    QStringList shown;
    const bool prompted = QTest::qWaitFor(
        [&] {
            shown = visibleWindows(vocapel);
            return !shown.isEmpty();
        },
        30000);
    if (!prompted) {
        const test::VocapelRun ended = vocapel.quit(5s);
        FAIL() << "the prompt never appeared: " << ended.standardError.toStdString();
    }

    const test::VocapelRun run = vocapel.quit();
    EXPECT_TRUE(run.finished) << "the program went on after the prompt closed";
    EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(markerPath())) << "a clean end leaves no marker";
    EXPECT_FALSE(log().contains("hotkeys registered: ")) << "the launch stopped at the prompt";
}

// A feed address the program refuses (plain http to a host other than 127.0.0.1) is read from
// the settings file under XDG_CONFIG_HOME, never fetched, and logged with its scheme and host
// only.
TEST_F(VocapelLaunchTest, ARefusedFeedIsLoggedAndNeverFetched)
{
    test::LocalHttpServer feed;
    QUrl address = feed.url("/appcast.xml");
    address.setHost("localhost");
    address.setQuery("token=s3cret");
    setDefault("updateFeedURL", address.toString());
    test::RunningVocapel vocapel({}, environment);
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(),
        "update: feed address refused (http is allowed only to 127.0.0.1): scheme=http "
        "host=localhost"))
        << log().toStdString();
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(), "hotkeys registered: ")) << log().toStdString();
    EXPECT_FALSE(log().contains("s3cret"));
    EXPECT_FALSE(log().contains("appcast"));
    EXPECT_EQ(vocapel.quit().exitCode, 0);
    EXPECT_TRUE(feed.requests().isEmpty());
}

TEST_F(VocapelLaunchTest, TheLaunchChecksTheUpdateFeedFromTheSettings)
{
    test::LocalHttpServer feed;
    feed.enqueue(test::ScriptedReply{200, {},
        R"(<rss xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle"><channel><item>)"
        R"(<link>https://example.com/releases/99.0.0</link>)"
        R"(<enclosure url="https://example.com/v" sparkle:version="99.0.0"/></item></channel></rss>)"});
    setDefault("updateFeedURL", feed.url("/appcast.xml").toString());
    test::RunningVocapel vocapel({}, environment);
    ASSERT_TRUE(vocapel.waitForLogLine(logPath(), "hotkeys registered: ")) << log().toStdString();
    ASSERT_TRUE(feed.waitForRequests(1));
    EXPECT_EQ(feed.requests()[0].method, "GET");
    EXPECT_EQ(feed.requests()[0].path, "/appcast.xml");
    // The newer version was announced at this start, and is remembered as told.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return QSettings(path("config/Vocapel/Vocapel.conf"), QSettings::IniFormat)
                       .value("updateAnnouncedVersion")
                == "99.0.0";
        },
        30000));
    EXPECT_EQ(vocapel.quit().exitCode, 0);
}
