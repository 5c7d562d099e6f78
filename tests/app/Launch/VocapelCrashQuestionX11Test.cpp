// test-labels: x11
#include "support/DesktopWindows.h"
#include "support/LocalHttpServer.h"
#include "support/TempDataDir.h"
#include "support/VocapelProcess.h"
#include "support/WindowManagerDisplay.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

// The question about the last run's crash, asked by the real program at its launch on an X
// server of its own with a window manager (openbox), as a desktop stacks and focuses windows.

using namespace vocapel;
using namespace std::chrono_literals;

namespace {

constexpr int waitMs = 60000;

class VocapelCrashQuestionX11Test : public test::TempDataDir {
protected:
    static void SetUpTestSuite()
    {
        display = std::make_unique<test::WindowManagerDisplay>(QSize(1280, 800));
    }
    static void TearDownTestSuite() { display.reset(); }

    void SetUp() override
    {
        TempDataDir::SetUp();
        ASSERT_TRUE(display->isReady()) << "Xvfb and openbox did not start";
        ASSERT_TRUE(m_runtime.isValid());
        environment = test::vocapelEnvironment(dir());
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vocapel-no-bus");
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        environment.insert("DISPLAY", display->name());
        environment.remove("QT_QPA_PLATFORM");
        QSettings(path("config/Vocapel/Vocapel.conf"), QSettings::IniFormat)
            .setValue("hasShownInitialAPIKeyPrompt", true);
    }

    QString dataDir() const { return test::vocapelDataDirectory(dir()); }
    QString logPath() const { return QDir(dataDir()).filePath("vocapel.log"); }
    QString log() const
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString handledCrashLog() const
    {
        return QSettings(path("config/Vocapel/Vocapel.conf"), QSettings::IniFormat)
            .value("vocapel.crashReport.lastHandledFile")
            .toString();
    }
    // Names `origin` as the report service in the program's settings file.
    void setReportService(const QUrl& origin)
    {
        QSettings settings(path("config/Vocapel/Vocapel.conf"), QSettings::IniFormat);
        settings.setValue("vocapel.bugReport.origin", origin.toString());
        settings.setValue("vocapel.bugReport.token", "0123456789abcdef0123456789abcdef");
    }

    // Runs the program, which is to ask about a crash next time, and ends it with SIGSEGV;
    // the crash log it left.
    QString crashOnce()
    {
        if (!QDir().mkpath(dataDir()))
            return {};
        writeFile("data/Vocapel/config.json", R"({"crash_report_policy": "ask"})");
        test::RunningVocapel crashing({}, environment);
        if (!crashing.waitForLogLine(logPath(), "hotkeys registered: "))
            return {};
        ::kill(pid_t(crashing.pid()), SIGSEGV);
        crashing.waitForExit();
        const QStringList written
            = QDir(path("state/Vocapel/DiagnosticReports")).entryList(QDir::Files);
        return written.size() == 1 ? written.front() : QString();
    }

    static inline std::unique_ptr<test::WindowManagerDisplay> display;
    QProcessEnvironment environment;

private:
    QTemporaryDir m_runtime;
};

} // namespace

TEST_F(VocapelCrashQuestionX11Test, TheQuestionStaysAboveTheMainWindowUntilItIsAnswered)
{
    test::LocalHttpServer server;
    server.enqueue(test::ScriptedReply::json(200, "{}"));
    setReportService(server.origin());
    const QString crashLog = crashOnce();
    ASSERT_FALSE(crashLog.isEmpty()) << log().toStdString();

    test::DesktopWindows windows(display->name());
    ASSERT_TRUE(windows.isOpen());
    test::RunningVocapel next({}, environment);
    ASSERT_TRUE(next.started());
    test::DesktopWindows::WindowId mainWindow = 0;
    test::DesktopWindows::WindowId question = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            mainWindow = question = 0;
            for (const test::DesktopWindows::WindowId window : windows.stacking()) {
                if (windows.pid(window) != next.pid())
                    continue;
                if (windows.hasType(window, "_NET_WM_WINDOW_TYPE_DIALOG"))
                    question = window;
                else if (windows.hasType(window, "_NET_WM_WINDOW_TYPE_NORMAL"))
                    mainWindow = window;
            }
            return mainWindow && question;
        },
        waitMs))
        << log().toStdString();
    EXPECT_EQ(windows.transientFor(question), mainWindow);
    EXPECT_TRUE(windows.stackedAbove(question, mainWindow));

    // Another program's window comes forward, then a click on the main window beside the
    // question brings the program back.
    const QRect mainFrame = windows.frame(mainWindow);
    const QRect questionFrame = windows.frame(question);
    // An empty spot of the page, away from the buttons.
    const QPoint beside(mainFrame.right() - 30, mainFrame.bottom() - 30);
    ASSERT_FALSE(questionFrame.contains(beside));
    const test::DesktopWindows::WindowId other
        = windows.createOtherWindow(QRect(mainFrame.center(), QSize(300, 200)));
    ASSERT_TRUE(windows.activateAndWait(other, waitMs));
    ASSERT_TRUE(windows.clickAt(beside));
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows.activeWindow() != other; }, waitMs));
    EXPECT_TRUE(windows.stackedAbove(question, mainWindow));
    EXPECT_TRUE(windows.stackedAbove(question, other));
    EXPECT_TRUE(handledCrashLog().isEmpty()) << "not answered yet";

    // Return answers "送信する": the crash log is handled and the preference stays "ask".
    ASSERT_TRUE(windows.activateAndWait(question, waitMs));
    ASSERT_TRUE(windows.press({"key", "Return"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return handledCrashLog() == crashLog; }, waitMs))
        << log().toStdString();
    EXPECT_TRUE(next.waitForLogLine(logPath(), "[crash-report] sent")) << log().toStdString();
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().front().path, "/api/report");
    EXPECT_EQ(next.quit().exitCode, 0);
}

TEST_F(VocapelCrashQuestionX11Test, WithoutAReportServiceTheNextStartAsksNothing)
{
    const QString crashLog = crashOnce();
    ASSERT_FALSE(crashLog.isEmpty()) << log().toStdString();

    test::DesktopWindows windows(display->name());
    ASSERT_TRUE(windows.isOpen());
    test::RunningVocapel next({}, environment);
    ASSERT_TRUE(next.started());
    // The crash is dealt with at the end of the launch, after the main window is shown: a
    // question would come up together with the log line.
    ASSERT_TRUE(next.waitForLogLine(logPath(), "[crash-report] not sent: no report service is set"))
        << log().toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !windows.windowsOf(next.pid(), "_NET_WM_WINDOW_TYPE_NORMAL").empty(); },
        waitMs));
    EXPECT_TRUE(windows.windowsOf(next.pid(), "_NET_WM_WINDOW_TYPE_DIALOG").empty());
    EXPECT_EQ(handledCrashLog(), crashLog);
    EXPECT_EQ(next.quit().exitCode, 0);
    EXPECT_FALSE(log().contains("[crash-report] sent"));
}
