// test-labels: x11
#include "platform/x11/X11Connection.h"

#include "support/LocalHttpServer.h"
#include "support/TempDataDir.h"
#include "support/VocapelProcess.h"
#include "support/WindowManagerDisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The question about the last run's crash, asked by the real program at its launch on an X
// server of its own with a window manager (openbox), as a desktop stacks and focuses windows.

using namespace vocapel;
using namespace std::chrono_literals;

namespace {

constexpr int waitMs = 60000;

// What the test reads of the display's windows, over a connection of its own.
class DesktopWindows {
public:
    explicit DesktopWindows(const QString& display)
        : m_connection(X11Connection::open(display))
    {
    }
    bool isOpen() const { return m_connection != nullptr; }

    // The managed windows from the bottom of the stack to its top (_NET_CLIENT_LIST_STACKING).
    std::vector<Window> stacking() const { return windows(root(), "_NET_CLIENT_LIST_STACKING"); }
    // The managed windows of process `pid` whose type is `type`.
    std::vector<Window> windowsOf(qint64 pid, const char* type) const
    {
        std::vector<Window> found;
        for (const Window window : stacking()) {
            if (this->pid(window) == pid && hasType(window, type))
                found.push_back(window);
        }
        return found;
    }
    Window activeWindow() const
    {
        const std::vector<Window> active = windows(root(), "_NET_ACTIVE_WINDOW");
        return active.empty() ? 0 : active.front();
    }
    qint64 pid(Window window) const
    {
        const std::vector<long> values = cardinals(window, "_NET_WM_PID", XA_CARDINAL);
        return values.empty() ? -1 : values.front();
    }
    // Whether the window's first type (the one a window manager goes by) is `type`, such as
    // "_NET_WM_WINDOW_TYPE_DIALOG".
    bool hasType(Window window, const char* type) const
    {
        const std::vector<long> types = cardinals(window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
        return !types.empty() && Atom(types.front()) == atom(type);
    }
    std::optional<Window> transientFor(Window window) const
    {
        Window owner = 0;
        if (!XGetTransientForHint(x(), window, &owner))
            return std::nullopt;
        return owner;
    }
    // The window's rectangle on the screen, without the frame.
    QRect frame(Window window) const
    {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(x(), window, &attributes))
            return {};
        int left = 0;
        int top = 0;
        Window child = 0;
        XTranslateCoordinates(x(), window, root(), 0, 0, &left, &top, &child);
        return QRect(left, top, attributes.width, attributes.height);
    }

    // A window of the test's own, which the window manager manages, raises and focuses.
    Window createOtherWindow(const QRect& where)
    {
        const Window window = XCreateSimpleWindow(x(), root(), where.x(), where.y(),
            unsigned(where.width()), unsigned(where.height()), 0, 0, 0xffffff);
        // Placed where asked, as a program that remembers its place is.
        XSizeHints hints{};
        hints.flags = USPosition | USSize;
        hints.x = where.x();
        hints.y = where.y();
        hints.width = where.width();
        hints.height = where.height();
        XSetWMNormalHints(x(), window, &hints);
        XMapRaised(x(), window);
        XFlush(x());
        return window;
    }
    // Asks the window manager to activate `window`, as a pager does.
    void activate(Window window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = atom("_NET_ACTIVE_WINDOW");
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;
        XSendEvent(x(), root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(x());
    }

    // Activates `window` once the window manager manages it, asking again until it is active:
    // a request for a window not managed yet is dropped.
    bool activateAndWait(Window window, int timeoutMs)
    {
        return QTest::qWaitFor(
            [&] {
                if (activeWindow() == window)
                    return true;
                const std::vector<Window> managed = stacking();
                if (std::find(managed.begin(), managed.end(), window) != managed.end())
                    activate(window);
                return false;
            },
            timeoutMs);
    }

private:
    Display* x() const { return static_cast<Display*>(m_connection->handle()); }
    Window root() const { return DefaultRootWindow(x()); }
    Atom atom(const char* name) const { return XInternAtom(x(), name, False); }

    std::vector<long> cardinals(Window window, const char* name, Atom type) const
    {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::vector<long> values;
        if (XGetWindowProperty(x(), window, atom(name), 0, 1024, False, type, &actual, &format,
                &count, &after, &data)
                == Success
            && data && format == 32) {
            const auto* longs = reinterpret_cast<const long*>(data);
            values.assign(longs, longs + count);
        }
        if (data)
            XFree(data);
        return values;
    }
    std::vector<Window> windows(Window window, const char* name) const
    {
        std::vector<Window> found;
        for (const long value : cardinals(window, name, XA_WINDOW))
            found.push_back(Window(value));
        return found;
    }

    std::unique_ptr<X11Connection> m_connection;
};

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

    // Runs the program and ends it with SIGSEGV; the crash log it left.
    QString crashOnce()
    {
        test::RunningVocapel crashing({}, environment);
        if (!crashing.waitForLogLine(logPath(), "hotkeys registered: "))
            return {};
        ::kill(pid_t(crashing.pid()), SIGSEGV);
        crashing.waitForExit();
        const QStringList written
            = QDir(path("state/Vocapel/DiagnosticReports")).entryList(QDir::Files);
        return written.size() == 1 ? written.front() : QString();
    }

    // Presses keys on the display as a keyboard does.
    bool pressOnDisplay(const QStringList& arguments) const
    {
        QProcess tool;
        QProcessEnvironment toolEnvironment = QProcessEnvironment::systemEnvironment();
        toolEnvironment.insert("DISPLAY", display->name());
        tool.setProcessEnvironment(toolEnvironment);
        tool.start("xdotool", arguments);
        return tool.waitForFinished(30000) && tool.exitCode() == 0;
    }

    static inline std::unique_ptr<test::WindowManagerDisplay> display;
    QProcessEnvironment environment;

private:
    QTemporaryDir m_runtime;
};

// Where `above` lies above `below` in the window manager's stack.
bool stackedAbove(const std::vector<Window>& stack, Window above, Window below)
{
    const auto top = std::find(stack.begin(), stack.end(), above);
    const auto bottom = std::find(stack.begin(), stack.end(), below);
    return top != stack.end() && bottom != stack.end() && top > bottom;
}

} // namespace

TEST_F(VocapelCrashQuestionX11Test, TheQuestionStaysAboveTheMainWindowUntilItIsAnswered)
{
    test::LocalHttpServer server;
    server.enqueue(test::ScriptedReply::json(200, "{}"));
    setReportService(server.origin());
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    writeFile("data/Vocapel/config.json", R"({"crash_report_policy": "ask"})");
    const QString crashLog = crashOnce();
    ASSERT_FALSE(crashLog.isEmpty()) << log().toStdString();

    DesktopWindows windows(display->name());
    ASSERT_TRUE(windows.isOpen());
    test::RunningVocapel next({}, environment);
    ASSERT_TRUE(next.started());
    Window mainWindow = 0;
    Window question = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            mainWindow = question = 0;
            for (const Window window : windows.stacking()) {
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
    EXPECT_TRUE(stackedAbove(windows.stacking(), question, mainWindow));

    // Another program's window comes forward, then a click on the main window beside the
    // question brings the program back.
    const QRect mainFrame = windows.frame(mainWindow);
    const QRect questionFrame = windows.frame(question);
    // An empty spot of the page, away from the buttons.
    const QPoint beside(mainFrame.right() - 30, mainFrame.bottom() - 30);
    ASSERT_FALSE(questionFrame.contains(beside));
    const Window other = windows.createOtherWindow(QRect(mainFrame.center(), QSize(300, 200)));
    ASSERT_TRUE(windows.activateAndWait(other, waitMs));
    ASSERT_TRUE(pressOnDisplay(
        {"mousemove", QString::number(beside.x()), QString::number(beside.y()), "click", "1"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return windows.activeWindow() != other; }, waitMs));
    const std::vector<Window> stack = windows.stacking();
    EXPECT_TRUE(stackedAbove(stack, question, mainWindow));
    EXPECT_TRUE(stackedAbove(stack, question, other));
    EXPECT_TRUE(handledCrashLog().isEmpty()) << "not answered yet";

    // Return answers "送信する": the crash log is handled and the preference stays "ask".
    ASSERT_TRUE(windows.activateAndWait(question, waitMs));
    ASSERT_TRUE(pressOnDisplay({"key", "Return"}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return handledCrashLog() == crashLog; }, waitMs))
        << log().toStdString();
    EXPECT_TRUE(next.waitForLogLine(logPath(), "[crash-report] sent")) << log().toStdString();
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().front().path, "/api/report");
    EXPECT_EQ(next.quit().exitCode, 0);
}

TEST_F(VocapelCrashQuestionX11Test, WithoutAReportServiceTheNextStartAsksNothing)
{
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    writeFile("data/Vocapel/config.json", R"({"crash_report_policy": "ask"})");
    const QString crashLog = crashOnce();
    ASSERT_FALSE(crashLog.isEmpty()) << log().toStdString();

    DesktopWindows windows(display->name());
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
