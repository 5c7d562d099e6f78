// test-labels: x11
#include "Dictation/DictationSession.h"
#include "Reports/Reports.h"
#include "Shell/AppDelegate.h"
#include "Shell/Settings/Settings.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/Kit/Style/MumoPalette.h"
#include "Views/MainWindow/MainWindow.h"
#include "Views/StatusItem/MenuBarGlyph.h"

#include "support/AppStateRig.h"
#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QApplication>
#include <QHash>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QSystemTrayIcon>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// Only an upper bound: a loaded two-core machine can take seconds to map a window.
constexpr int waitMs = 30000;

MainWindow* pageRoot(AppWindow& window)
{
    return window.content() ? window.content()->findChild<MainWindow*>() : nullptr;
}

TEST(WindowsStatusGlyph, PixelsOfTheMark)
{
    const QImage glyph = MenuBarGlyph::image(Qt::black);
    ASSERT_EQ(glyph.size(), QSize(36, 36));
    const QString file = saveImageSnapshot(glyph, QStringLiteral("menubar-glyph"));
    ASSERT_FALSE(file.isEmpty());
    // The pixels as written to the file.
    const QImage saved(file);
    struct Case {
        const char* name;
        QPoint pixel;
        bool opaque;
    };
    const Case cases[] = {
        {"large oval cut out", QPoint(18, 14), false},
        {"between capsule and holder", QPoint(18, 25), false},
        {"capsule", QPoint(18, 21), true},
        {"base", QPoint(12, 32), true},
        {"corner", QPoint(1, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int alpha = saved.pixelColor(c.pixel).alpha();
        if (c.opaque)
            EXPECT_EQ(alpha, 255);
        else
            EXPECT_EQ(alpha, 0);
    }
}

class WindowsStatusItem : public ::testing::Test {
protected:
    void SetUp() override
    {
        delegate.createMainWindow(rig.makeQuiet());
        delegate.createFloatingPanel(rig.state());
        delegate.createStatusItem();
        delegate.observePhase(rig.state());
    }
    // A dictation the menu started may still be on the pool.
    void TearDown() override { EXPECT_TRUE(rig.waitForJobs()); }
    QMenu& menu() { return *delegate.statusMenu(); }
    QAction* item(int number) { return menu().actions().at(number - 1); }

    AppStateRig rig;
    AppDelegate delegate;
};

TEST_F(WindowsStatusItem, MenuHoldsTheElevenEntriesInOrder)
{
    const QStringList expected
        = {QStringLiteral("録音の開始/停止"), QStringLiteral("ランチャーを開く"),
            QStringLiteral("スクリーンショットを撮る"), QStringLiteral("ウインドウを表示"),
            QStringLiteral("ファイル文字起こし"), QStringLiteral("辞書を登録・編集"),
            QStringLiteral("設定を開く"), QStringLiteral("ログイン時に自動で起動"),
            QStringLiteral("アップデートを確認…"), QString(), QStringLiteral("ボカペルを終了")};
    ASSERT_EQ(menu().actions().size(), 11);
    for (int number = 1; number <= 11; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(item(number)->isSeparator(), number == 10);
        EXPECT_EQ(item(number)->text(), expected.at(number - 1));
        EXPECT_TRUE(item(number)->shortcut().isEmpty());
        if (number != 9)
            EXPECT_TRUE(item(number)->isEnabled());
    }
    EXPECT_EQ(delegate.statusItem()->toolTip(), QStringLiteral("ボカペル"));

    EXPECT_FALSE(item(9)->isEnabled());
    delegate.setCanCheckForUpdates(true);
    EXPECT_TRUE(item(9)->isEnabled());
    delegate.setCanCheckForUpdates(false);
    EXPECT_FALSE(item(9)->isEnabled());
}

TEST_F(WindowsStatusItem, IconIsTintedWhileRecordingAndProcessing)
{
    struct Case {
        AppPhase phase;
        std::optional<QColor> tint;
    };
    const Case cases[] = {
        {AppPhase::recording(RecordingMode::dictate(), 0), AppDelegate::recordingTint},
        {AppPhase::processing(RecordingMode::dictate(), 1), AppDelegate::processingTint},
        {AppPhase::done(5), std::nullopt},
        {AppPhase::error(5), std::nullopt},
        {AppPhase::idle(), std::nullopt},
    };
    for (const Case& c : cases) {
        rig.state().dictation().enterPhase(c.phase);
        EXPECT_EQ(delegate.statusIconTint(), c.tint)
            << rig.state().reports().memoryPhaseName().toStdString();
    }
}

// Whatever the panel's shade, the icon is the ringed mark in the state's colour.
TEST_F(WindowsStatusItem, IconIsTheRingedMark)
{
    const auto pixels = [](const QIcon& icon) { return icon.pixmap(QSize(36, 36)).toImage(); };
    const auto ringed = [](const QColor& colour) {
        return QIcon(QPixmap::fromImage(MenuBarGlyph::imageWithHalo(colour)));
    };
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    EXPECT_EQ(pixels(delegate.statusItem()->icon()), pixels(ringed(text)));
    rig.state().dictation().enterPhase(AppPhase::recording(RecordingMode::dictate(), 0));
    EXPECT_EQ(pixels(delegate.statusItem()->icon()), pixels(ringed(AppDelegate::recordingTint)));
    rig.state().dictation().enterPhase(AppPhase::idle());
}

// Each phase change reuses the icon made for its colour: the tray keeps scaled copies of
// every new one, so dictation after dictation would otherwise pile them up.
TEST_F(WindowsStatusItem, IconIsMadeOncePerColour)
{
    QHash<int, qint64> iconOf;
    const AppPhase phases[] = {AppPhase::recording(RecordingMode::dictate(), 0),
        AppPhase::processing(RecordingMode::dictate(), 1), AppPhase::done(5), AppPhase::idle()};
    for (int round = 0; round < 3; ++round) {
        for (int index = 0; index < 4; ++index) {
            rig.state().dictation().enterPhase(phases[index]);
            const qint64 key = delegate.statusItem()->icon().cacheKey();
            // Done and idle both show the untinted mark.
            const int colour = index == 3 ? 2 : index;
            EXPECT_EQ(iconOf.value(colour, key), key) << "round " << round << " phase " << index;
            iconOf.insert(colour, key);
        }
    }
    EXPECT_EQ(QSet<qint64>(iconOf.begin(), iconOf.end()).size(), 3);
}

// The tray menu wears the windows' appearance and changes with the setting.
TEST_F(WindowsStatusItem, MenuFollowsTheAppearanceSetting)
{
    const auto setAppearance = [&](const char* mode) {
        AppConfig config = rig.state().config();
        config.appearance = QString::fromLatin1(mode);
        rig.state().setConfig(config);
        rig.state().shell().applyAppearance(nullptr);
    };
    for (const bool dark : {true, false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        setAppearance(dark ? "dark" : "light");
        EXPECT_EQ(menu().palette().color(QPalette::Window),
            MumoPalette::controls(dark).color(QPalette::Window));
        EXPECT_EQ(menu().palette().color(QPalette::WindowText),
            MumoPalette::controls(dark).color(QPalette::WindowText));
        menu().popup(QPoint(200, 200));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu(), waitMs));
        const QImage image = menu().grab().toImage();
        saveImageSnapshot(
            image, QStringLiteral("tray-menu-%1").arg(QLatin1String(dark ? "dark" : "light")));
        // The menu's background, left of the first entry's text.
        const int lightness = image.pixelColor(3, image.height() / 2).lightness();
        if (dark)
            EXPECT_LT(lightness, 100);
        else
            EXPECT_GT(lightness, 160);
        menu().hide();
    }
}

TEST_F(WindowsStatusItem, RecordingItemActsAsAToggleOfTheDictationKey)
{
    const auto isRecording
        = [&] { return rig.state().dictation().phase().is<AppPhase::Recording>(); };
    item(1)->trigger();
    ASSERT_TRUE(QTest::qWaitFor(isRecording, waitMs));
    // Within the debounce the second choice is ignored.
    rig.clock.advance(0.2);
    item(1)->trigger();
    EXPECT_TRUE(isRecording());
    rig.recorder->willReturn(AppStateRig::tone(2.5));
    rig.clock.advance(0.6);
    item(1)->trigger();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return rig.state().dictation().phase().is<AppPhase::Processing>(); }, waitMs));
}

TEST_F(WindowsStatusItem, PageItemsOpenTheMainWindowOnTheirPage)
{
    struct Case {
        int number;
        MainPage page;
    };
    for (const Case& c : {Case{5, MainPage::fileTranscription}, Case{7, MainPage::settings},
             Case{6, MainPage::dictionary}}) {
        SCOPED_TRACE(c.number);
        delegate.mainWindow()->close();
        rig.state().shell().selectPage(MainPage::home);
        item(c.number)->trigger();
        EXPECT_EQ(rig.state().shell().selectedPage(), c.page);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(delegate.mainWindow(), waitMs));
        ASSERT_NE(pageRoot(*delegate.mainWindow()), nullptr);
        EXPECT_EQ(pageRoot(*delegate.mainWindow())->shownPage(), c.page);
    }
}

// "ボカペルを終了" asks first while the settings page holds unsaved changes.
TEST_F(WindowsStatusItem, TheQuitItemAsksAboutUnsavedSettings)
{
    int quits = 0;
    delegate.quitApplication = [&] { ++quits; };
    item(11)->trigger();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(rig.alerts->requests.isEmpty());

    rig.state().settings().setCustomPrompt(0, QStringLiteral("敬語に直してください"));
    item(11)->trigger();
    ASSERT_EQ(rig.alerts->requests.size(), 1);
    EXPECT_EQ(rig.alerts->requests[0].informativeText,
        QStringLiteral("設定に保存されていない変更があります。保存してから終了しますか？"));
    EXPECT_EQ(quits, 1);
    rig.alerts->responses = {AlertResponse{1}}; // 保存せずに終了
    ASSERT_TRUE(rig.alerts->answerNext());
    EXPECT_EQ(quits, 2);
}

TEST_F(WindowsStatusItem, LoginItemCheckMarkFollowsTheService)
{
    rig.loginItems->current = LoginItemServiceStatus::enabled;
    emit menu().aboutToShow();
    EXPECT_TRUE(item(8)->isChecked());

    item(8)->trigger();
    EXPECT_FALSE(item(8)->isChecked());
    EXPECT_EQ(rig.loginItems->current, LoginItemServiceStatus::notRegistered);

    // A failing change shows its error; the mark shows the state as it then is.
    rig.loginItems->failure = true;
    rig.alerts->responses.append(AlertResponse{});
    item(8)->trigger();
    EXPECT_EQ(rig.alerts->requests.size(), 1);
    EXPECT_FALSE(item(8)->isChecked());
}

// The bar shows its messages whole; only one taller than the screen is cut. While the shown
// bar cuts its message, the menu starts with the whole texts as disabled items; once the
// message fits again, or the bar is gone, the menu is as before.
TEST_F(WindowsStatusItem, ACutBarMessageLeadsTheMenuWhole)
{
    const QString hint
        = QStringLiteral("録音は残っています。↻ でもう一度文字起こし、他をクリックで履歴");
    rig.state().dictation().setStatusText(
        QStringLiteral("音声が入っていませんでした（マイクに声が届いていません）"));
    rig.state().dictation().setStatusHint(hint);
    rig.state().dictation().enterPhase(AppPhase::error(789'000'008.0));
    QWidget* panel = delegate.floatingPanel();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel, waitMs));
    emit menu().aboutToShow();
    EXPECT_EQ(menu().actions().size(), 11) << "a long message shown whole names nothing";

    QString status;
    for (int i = 0; i < 80; ++i)
        status += QStringLiteral("音声が入っていませんでした。");
    rig.state().dictation().setStatusText(status);
    emit menu().aboutToShow();
    ASSERT_EQ(menu().actions().size(), 14);
    EXPECT_EQ(item(1)->text(), status);
    EXPECT_EQ(item(2)->text(), hint);
    for (int number : {1, 2})
        EXPECT_FALSE(item(number)->isEnabled()) << number;
    EXPECT_TRUE(item(3)->isSeparator());
    EXPECT_EQ(item(4)->text(), QStringLiteral("録音の開始/停止"));
    // Opening the menu again does not add them twice.
    emit menu().aboutToShow();
    EXPECT_EQ(menu().actions().size(), 14);

    rig.state().dictation().setStatusText(QStringLiteral("✕ 中止しました"));
    rig.state().dictation().setStatusHint(std::nullopt);
    emit menu().aboutToShow();
    ASSERT_EQ(menu().actions().size(), 11);
    EXPECT_EQ(item(1)->text(), QStringLiteral("録音の開始/停止"));

    // A hidden bar shows nothing, so the menu names nothing of it.
    rig.state().dictation().setStatusText(status);
    panel->hide();
    emit menu().aboutToShow();
    EXPECT_EQ(menu().actions().size(), 11);
}

TEST_F(WindowsStatusItem, TrayHostShowsTheIcon)
{
    const std::optional<QString> trayer = findTool(QStringLiteral("trayer"));
    ASSERT_TRUE(trayer) << "trayer is installed by scripts/setup";
    QProcess host;
    host.start(*trayer,
        {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
            QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
            QStringLiteral("--width"), QStringLiteral("120"), QStringLiteral("--height"),
            QStringLiteral("24")});
    ASSERT_TRUE(host.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([] { return QSystemTrayIcon::isSystemTrayAvailable(); }, waitMs));

    // A new item once the tray exists.
    AppDelegate second;
    second.createMainWindow(rig.state());
    second.createStatusItem();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !second.statusItem()->geometry().isEmpty(); }, waitMs));
    EXPECT_TRUE(second.statusItem()->isVisible());
    // Right after the tray host starts, the window system may close a new popup before it
    // maps (a close event of its own); the menu is then opened again.
    QMenu* menu = second.statusMenu();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!menu->isVisible())
                menu->popup(QPoint(1700, 30));
            return menu->windowHandle() && menu->windowHandle()->isExposed();
        },
        waitMs));
    saveImageSnapshot(QGuiApplication::primaryScreen()->grabWindow(0, 1400, 0, 520, 400).toImage(),
        QStringLiteral("tray-menu"));
    menu->hide();
    host.terminate();
    host.waitForFinished();
}

} // namespace
