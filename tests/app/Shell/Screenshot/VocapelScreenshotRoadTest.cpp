// test-labels: x11
#include "support/ExternalTool.h"
#include "support/TempDataDir.h"
#include "support/VocapelProcess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

using namespace vocapel;
using namespace std::chrono_literals;

namespace {

// The screenshot tool as a user meets it: the program launched on the test display with
// folders of its own, its screenshot key (the default "cmd+opt+4", Alt+Super+4 here) and
// the mouse driven through the X server.
class VocapelScreenshotRoad : public test::TempDataDir {
protected:
    void SetUp() override
    {
        TempDataDir::SetUp();
        ASSERT_TRUE(m_runtime.isValid());
        ASSERT_TRUE(test::findTool("xdotool")) << "xdotool is installed by scripts/setup";
        environment = test::vocapelEnvironment(dir());
        // A runtime folder of its own for the single-instance socket.
        environment.insert("XDG_RUNTIME_DIR", m_runtime.path());
        environment.remove("QT_QPA_PLATFORM");
        QSettings(path("config/Vocapel/Vocapel.conf"), QSettings::IniFormat)
            .setValue("hasShownInitialAPIKeyPrompt", true);
        ASSERT_TRUE(QDir().mkpath(dataDir()));
        const QJsonObject config{{"screenshot_to_desktop", true}};
        writeFile("data/Vocapel/config.json", QJsonDocument(config).toJson());
    }

    // Starts the program and waits until its hotkeys are registered.
    void launch()
    {
        vocapel = std::make_unique<test::RunningVocapel>(QStringList{}, environment);
        ASSERT_TRUE(vocapel->waitForLogLine(logPath(), "hotkeys registered: ")) << log();
    }

    void quit()
    {
        const test::VocapelRun run = vocapel->quit();
        EXPECT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    }

    QString dataDir() const { return test::vocapelDataDirectory(dir()); }
    QString logPath() const { return QDir(dataDir()).filePath("vocapel.log"); }
    QString desktopDir() const { return path("home/Desktop"); }
    std::string log() const
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    // How many lines of the log contain `text`.
    int countLogLines(const QString& text) const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        return int(QString::fromUtf8(file.readAll()).count(text));
    }

    // The tool's lines of the log, without their time stamps.
    QStringList screenshotLines() const
    {
        QFile file(logPath());
        QStringList lines;
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
            const qsizetype at = line.indexOf(QLatin1String("screenshot: "));
            if (at >= 0)
                lines.append(line.mid(at));
        }
        return lines;
    }

    // Waits until `count` lines of the log contain `text`.
    bool waitForLogLines(const QString& text, int count, int timeoutMs = 30000) const
    {
        return QTest::qWaitFor([&] { return countLogLines(text) >= count; }, timeoutMs);
    }

    static void xdotool(const QStringList& arguments)
    {
        const test::ToolRun run = test::runTool("xdotool", arguments);
        ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();
    }

    void pressScreenshotKey() { xdotool({"key", "super+alt+4"}); }

    // A left-button drag on the screen, in the display's pixels.
    void drag(QPoint from, QPoint to)
    {
        const QPoint middle = (from + to) / 2;
        xdotool({"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown",
            "1", "mousemove", QString::number(middle.x()), QString::number(middle.y()), "mousemove",
            QString::number(to.x()), QString::number(to.y()), "mouseup", "1"});
    }

    // The frames of the program's windows that are mapped now.
    QList<QRect> visibleWindows() const
    {
        const test::ToolRun search = test::runTool(
            "xdotool", {"search", "--onlyvisible", "--pid", QString::number(vocapel->pid())});
        QList<QRect> frames;
        static const QRegularExpression frame(
            QStringLiteral(R"(Position: (-?\d+),(-?\d+).*\n\s*Geometry: (\d+)x(\d+))"));
        for (const QByteArray& window : search.standardOutput.split('\n')) {
            if (window.trimmed().isEmpty())
                continue;
            const test::ToolRun geometry = test::runTool(
                "xdotool", {"getwindowgeometry", QString::fromLatin1(window.trimmed())});
            const QRegularExpressionMatch match
                = frame.match(QString::fromUtf8(geometry.standardOutput));
            if (match.hasMatch())
                frames.append(QRect(match.captured(1).toInt(), match.captured(2).toInt(),
                    match.captured(3).toInt(), match.captured(4).toInt()));
        }
        return frames;
    }

    // Whether a window of exactly `size` is shown (the overlay covers the whole screen,
    // the pop-up is 96 × 40).
    bool showsWindowOf(QSize size) const
    {
        const QList<QRect> frames = visibleWindows();
        return std::any_of(
            frames.begin(), frames.end(), [&](const QRect& r) { return r.size() == size; });
    }

    // The frame of a shown window of exactly `size`, if there is one.
    std::optional<QRect> shownWindowOf(QSize size) const
    {
        for (const QRect& frame : visibleWindows()) {
            if (frame.size() == size)
                return frame;
        }
        return std::nullopt;
    }

    // The names of the program's windows that are mapped now. Compared here, since
    // `xdotool search --name` does not match a Japanese title.
    QStringList visibleWindowNames() const
    {
        const test::ToolRun search = test::runTool(
            "xdotool", {"search", "--onlyvisible", "--pid", QString::number(vocapel->pid())});
        QStringList names;
        for (const QByteArray& window : search.standardOutput.split('\n')) {
            if (window.trimmed().isEmpty())
                continue;
            const test::ToolRun name = test::runTool(
                "xdotool", {"getwindowname", QString::fromLatin1(window.trimmed())});
            names.append(QString::fromUtf8(name.standardOutput).trimmed());
        }
        return names;
    }

    void click(QPoint at)
    {
        xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }

    // Takes a 201 × 151 region and waits for the pop-up beside the pointer.
    std::optional<QRect> captureToPopup()
    {
        pressScreenshotKey();
        if (!waitForLogLines("screenshot: overlay shown", 1) || !waitForOverlay())
            return std::nullopt;
        drag({100, 100}, {301, 251});
        if (!waitForLogLines("screenshot: captured 201x151", 1))
            return std::nullopt;
        std::optional<QRect> popup;
        if (!QTest::qWaitFor([&] { return (popup = shownWindowOf(popupSize)).has_value(); }, 30000))
            return std::nullopt;
        return popup;
    }

    bool waitForOverlay() const
    {
        return QTest::qWaitFor([&] { return showsWindowOf(screenSize); }, 30000);
    }
    bool waitForOverlayGone() const
    {
        return QTest::qWaitFor([&] { return !showsWindowOf(screenSize); }, 30000);
    }

    // The size of the test display's screen (scripts/with-test-services).
    static constexpr QSize screenSize{1920, 1080};
    static constexpr QSize popupSize{96, 40};

    QProcessEnvironment environment;
    std::unique_ptr<test::RunningVocapel> vocapel;

private:
    QTemporaryDir m_runtime;
};

TEST_F(VocapelScreenshotRoad, ADragLeavesItsRegionAsAPngOnTheDesktop)
{
    launch();
    pressScreenshotKey();
    ASSERT_TRUE(waitForLogLines("screenshot: overlay shown (1 screens, key=0)", 1)) << log();
    ASSERT_TRUE(waitForOverlay()) << log();

    drag({100, 100}, {301, 251});
    ASSERT_TRUE(waitForLogLines("screenshot: captured 201x151 -> clipboard=true desktop=true", 1))
        << log();
    EXPECT_TRUE(waitForOverlayGone());

    const QStringList pictures = QDir(desktopDir()).entryList({"*.png"}, QDir::Files);
    ASSERT_EQ(pictures.size(), 1) << log();
    const QImage picture(QDir(desktopDir()).filePath(pictures[0]));
    EXPECT_EQ(picture.size(), QSize(201, 151));
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsWindowOf(popupSize); }, 30000))
        << "the pop-up beside the pointer";
    quit();
}

TEST_F(VocapelScreenshotRoad, ThePencilOnThePopupOpensTheEditor)
{
    launch();
    const std::optional<QRect> popup = captureToPopup();
    ASSERT_TRUE(popup) << log();

    // The pencil is the left of the two 30-pixel buttons, 8 pixels apart, centred in the
    // pop-up.
    const QPoint pencil(popup->left() + popupSize.width() / 2 - 4 - 15, popup->center().y());
    click(pencil);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return visibleWindowNames().contains(QStringLiteral("スクリーンショットを編集")); },
        30000))
        << visibleWindowNames().join(" | ").toStdString() << "\n"
        << log();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !showsWindowOf(popupSize); }, 30000))
        << "the pop-up goes once the editor opens";
    quit();
}

TEST_F(VocapelScreenshotRoad, EscapeCancelsTheSelection)
{
    launch();
    pressScreenshotKey();
    ASSERT_TRUE(waitForLogLines("screenshot: overlay shown", 1)) << log();
    ASSERT_TRUE(waitForOverlay()) << log();

    xdotool({"key", "Escape"});
    ASSERT_TRUE(waitForLogLines("screenshot: canceled", 1)) << log();
    EXPECT_TRUE(waitForOverlayGone());
    EXPECT_EQ(screenshotLines(),
        QStringList({"screenshot: overlay shown (1 screens, key=0)", "screenshot: canceled"}));
    quit();
}

TEST_F(VocapelScreenshotRoad, TheKeyPressedAgainRestartsTheSelection)
{
    launch();
    pressScreenshotKey();
    ASSERT_TRUE(waitForLogLines("screenshot: overlay shown", 1)) << log();
    ASSERT_TRUE(waitForOverlay()) << log();

    pressScreenshotKey();
    ASSERT_TRUE(waitForLogLines("screenshot: overlay shown", 2)) << log();
    const QString shown = QStringLiteral("screenshot: overlay shown (1 screens, key=0)");
    EXPECT_EQ(screenshotLines(),
        QStringList({shown, "screenshot: restarted", "screenshot: canceled", shown}));
    EXPECT_TRUE(waitForOverlay()) << "the overlay again";

    // The fresh selection still hears Esc.
    xdotool({"key", "Escape"});
    ASSERT_TRUE(waitForLogLines("screenshot: canceled", 2)) << log();
    EXPECT_TRUE(waitForOverlayGone());
    quit();
}

} // namespace
