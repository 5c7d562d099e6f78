#include "Views/MainWindow.h"

#include "AppState.h"
#include "Util/ThemeCatalog.h"
#include "Views/AppSidebar.h"
#include "Views/FileDropSupport.h"
#include "Views/MumoColors.h"
#include "Views/MumoEnvironment.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"
#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    MainWindow& make(const AppConfig& config = AppConfig::defaults())
    {
        rig.makeQuiet(config);
        window = std::make_unique<MainWindow>(rig.state());
        window->resize(1100, 560);
        return *window;
    }
    AppState& state() { return rig.state(); }

    // Drags `urls` over the window and answers whether the window would take them.
    bool dragEnter(const QList<QUrl>& urls)
    {
        mime.setUrls(urls);
        QDragEnterEvent event(QPoint(600, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window.get(), &event);
        return event.isAccepted();
    }
    bool drop(const QList<QUrl>& urls)
    {
        mime.setUrls(urls);
        QDropEvent event(QPointF(600, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window.get(), &event);
        return event.isAccepted();
    }

    AppStateRig rig;
    QMimeData mime;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, SidebarAtTheLeftAndTheSelectedPageBuiltAfreshOnEveryChange)
{
    MainWindow& main = make();
    ASSERT_NE(main.sidebar(), nullptr);
    EXPECT_EQ(main.shownPage(), MainPage::home);
    QPointer<QWidget> home = main.page();
    ASSERT_FALSE(home.isNull());

    for (const MainPage page : {MainPage::history, MainPage::dictionary, MainPage::home}) {
        QPointer<QWidget> before = main.page();
        state().setSelectedPage(page);
        EXPECT_EQ(main.shownPage(), page);
        EXPECT_NE(main.page(), before.data());
        // The old page goes with the next deferred deletes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(before.isNull());
    }
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(main.sidebar()->geometry().left(), 0);
    EXPECT_EQ(main.page()->geometry().left(), main.sidebar()->geometry().right() + 1);
    EXPECT_EQ(main.page()->geometry().right(), main.width() - 1);
    EXPECT_EQ(main.minimumSize(), QSize(1100, 560));
}

TEST_F(MainWindowTest, OpenSettingsSelectsSettingsWithAFreshDeviceList)
{
    MainWindow& main = make();
    const AudioInputDevice microphone{7, QStringLiteral("usb-mic"), QStringLiteral("USB マイク")};
    rig.devices = {microphone};
    main.openSettings();
    EXPECT_EQ(state().selectedPage(), MainPage::settings);
    EXPECT_EQ(main.shownPage(), MainPage::settings);
    EXPECT_EQ(state().inputDevices(), QList<AudioInputDevice>{microphone});
}

TEST_F(MainWindowTest, ThemeActiveFollowsTheConfiguredTheme)
{
    MainWindow& main = make(
        AppStateRig::configWith([](AppConfig& config) { config.theme = ThemeCatalog::noneID(); }));
    EXPECT_FALSE(MumoEnvironment::themeActive(*main.sidebar()));
    for (const auto& [theme, active] : {std::pair{QStringLiteral("paw"), true},
             std::pair{ThemeCatalog::noneID(), false}, std::pair{QStringLiteral("sakura"), true}}) {
        AppConfig config = state().config();
        config.theme = theme;
        state().setConfig(config);
        EXPECT_EQ(MumoEnvironment::themeActive(*main.sidebar()), active) << theme.toStdString();
        EXPECT_EQ(MumoEnvironment::themeActive(*main.page()), active) << theme.toStdString();
    }
}

TEST(MainWindowDrop, IsRefusedWhereTheWindowMustNotTakeIt)
{
    struct Case {
        const char* name;
        std::function<void(AppState&)> setUp;
        bool accepted;
    };
    const Case cases[] = {
        {"home page", [](AppState&) {}, true},
        {"file transcription page",
            [](AppState& s) { s.setSelectedPage(MainPage::fileTranscription); }, false},
        {"dictation processing",
            [](AppState& s) { s.setPhase(AppPhase::processing(RecordingMode::dictate(), 2)); },
            false},
        {"file being transcribed", [](AppState& s) { s.setIsFileTranscriptionProcessing(true); },
            false},
        {"dictation recording",
            [](AppState& s) { s.setPhase(AppPhase::recording(RecordingMode::dictate(), 0)); },
            true},
    };
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/会議.m4a"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppStateRig rig;
        AppState& state = rig.makeQuiet();
        MainWindow window(state);
        c.setUp(state);
        QMimeData mime;
        mime.setUrls({file});
        QDragEnterEvent enter(QPoint(600, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&window, &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted);
        EXPECT_EQ(window.isGlobalDropTargeted(), c.accepted);
        EXPECT_EQ(window.shouldShowGlobalDropOverlay(), c.accepted);
        EXPECT_EQ(!window.dropOverlay()->isHidden(), c.accepted);

        const MainPage before = state.selectedPage();
        QDropEvent dropped(QPointF(600, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&window, &dropped);
        EXPECT_EQ(dropped.isAccepted(), c.accepted);
        EXPECT_FALSE(window.isGlobalDropTargeted());
        EXPECT_TRUE(window.dropOverlay()->isHidden());
        EXPECT_EQ(state.selectedPage(), c.accepted ? MainPage::fileTranscription : before);
    }
}

TEST_F(MainWindowTest, OnlyTheFirstLocalFileIsTakenAndAnOverlayEndsWhenProcessingStarts)
{
    MainWindow& main = make();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    const QList<QUrl> urls = {QUrl(QStringLiteral("https://example.com/a.mp3")),
        QUrl::fromLocalFile(QStringLiteral("/tmp/first.wav")),
        QUrl::fromLocalFile(QStringLiteral("/tmp/second.wav"))};
    EXPECT_EQ(FileDropSupport::firstFileUrl(&mime), std::nullopt);
    mime.setUrls(urls);
    EXPECT_EQ(FileDropSupport::firstFileUrl(&mime),
        QUrl::fromLocalFile(QStringLiteral("/tmp/first.wav")));

    ASSERT_TRUE(dragEnter(urls));
    EXPECT_TRUE(main.dropOverlay()->isVisible());
    saveWidgetSnapshot(main, QStringLiteral("main-window-drop-overlay"));
    // The wash over the page: the accent at 12 % over the background.
    const QImage image = renderWidget(main);
    EXPECT_TRUE(colorNear(pixelAt(image, QPointF(1050, 40)),
        blend(Color::mumoAccent.light.cgColor(), Color::mumoBackground.light.cgColor(), 0.12), 2));
    // The overlay lets the mouse through.
    EXPECT_TRUE(main.dropOverlay()->testAttribute(Qt::WA_TransparentForMouseEvents));

    state().setPhase(AppPhase::processing(RecordingMode::dictate(), 2));
    EXPECT_FALSE(main.dropOverlay()->isVisible());
    EXPECT_FALSE(main.shouldShowGlobalDropOverlay());
    EXPECT_FALSE(drop(urls));
}

TEST_F(MainWindowTest, SnapshotWithTheSidebarAndAPlaceholderPage)
{
    MainWindow& main = make();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_FALSE(saveWidgetSnapshot(main, QStringLiteral("main-window")).isEmpty());
}

} // namespace
