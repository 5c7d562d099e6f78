// test-labels: x11
#include "Views/MainWindow/MainWindow.h"
#include "Dictation/DictationSession.h"

#include "Audio/InputDevices.h"
#include "Settings/ThemeCatalog.h"
#include "Shell/MainPageInfo.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"
#include "Views/FileTranscription/FileDropSupport.h"
#include "Views/Kit/Panels/ZoomRoot.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"
#include "Views/MainWindow/AppSidebar.h"

#include "support/AppStateRig.h"
#include "support/FileTranscriptionRuns.h"
#include "support/QtPrinters.h"
#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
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
        state().shell().selectPage(page);
        EXPECT_EQ(main.shownPage(), page);
        EXPECT_NE(main.page(), before.data());
        // The old page goes with the next deferred deletes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(before.isNull());
    }
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_EQ(main.sidebar()->geometry().left(), 0);
    const QRect page(main.page()->mapTo(&main, QPoint(0, 0)), main.page()->size());
    EXPECT_EQ(page.left(), main.sidebar()->geometry().right() + 1);
    EXPECT_EQ(page.right(), main.width() - 1);
    // No minimum of its own: on a small screen the window gives it less than 1100 × 560,
    // and the page scrolls in what is left rather than being cut at the window's edges.
    main.resize(1000, 480);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.size() == QSize(1000, 480); }))
        << main.width() << 'x' << main.height();
    const QRect scroller = main.pageScroller()->geometry();
    EXPECT_EQ(scroller.right(), main.width() - 1);
    EXPECT_EQ(scroller.bottom(), main.height() - 1);
}

TEST_F(MainWindowTest, OpenSettingsSelectsSettingsWithAFreshDeviceList)
{
    MainWindow& main = make();
    const AudioInputDevice microphone{7, QStringLiteral("usb-mic"), QStringLiteral("USB マイク")};
    rig.devices = {microphone};
    main.openSettings();
    EXPECT_EQ(state().shell().selectedPage(), MainPage::settings);
    EXPECT_EQ(main.shownPage(), MainPage::settings);
    EXPECT_EQ(state().devices().inputDevices(), QList<AudioInputDevice>{microphone});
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
        std::function<void(AppState&, FileTranscriptionRuns&)> setUp;
        bool accepted;
    };
    const Case cases[] = {
        {"home page", [](AppState&, FileTranscriptionRuns&) {}, true},
        {"file transcription page",
            [](AppState& s, FileTranscriptionRuns&) {
                s.shell().selectPage(MainPage::fileTranscription);
            },
            false},
        {"dictation processing",
            [](AppState& s, FileTranscriptionRuns&) {
                s.dictation().enterPhase(AppPhase::processing(RecordingMode::dictate(), 2));
            },
            false},
        {"file being transcribed",
            [](AppState& s, FileTranscriptionRuns& runs) {
                ASSERT_TRUE(runs.hold(QStringLiteral("talk.m4a")));
                s.shell().selectPage(MainPage::home);
            },
            false},
        {"dictation recording",
            [](AppState& s, FileTranscriptionRuns&) {
                s.dictation().enterPhase(AppPhase::recording(RecordingMode::dictate(), 0));
            },
            true},
    };
    const QUrl file = QUrl::fromLocalFile(QStringLiteral("/tmp/会議.m4a"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppStateRig rig;
        AppState& state = rig.makeQuiet();
        FileTranscriptionRuns runs(rig);
        MainWindow window(state);
        c.setUp(state, runs);
        QMimeData mime;
        mime.setUrls({file});
        QDragEnterEvent enter(QPoint(600, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&window, &enter);
        EXPECT_EQ(enter.isAccepted(), c.accepted);
        EXPECT_EQ(window.isGlobalDropTargeted(), c.accepted);
        EXPECT_EQ(window.shouldShowGlobalDropOverlay(), c.accepted);
        EXPECT_EQ(!window.dropOverlay()->isHidden(), c.accepted);

        const MainPage before = state.shell().selectedPage();
        QDropEvent dropped(QPointF(600, 300), Qt::CopyAction, &mime, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&window, &dropped);
        EXPECT_EQ(dropped.isAccepted(), c.accepted);
        EXPECT_FALSE(window.isGlobalDropTargeted());
        EXPECT_TRUE(window.dropOverlay()->isHidden());
        EXPECT_EQ(state.shell().selectedPage(), c.accepted ? MainPage::fileTranscription : before);
    }
}

TEST_F(MainWindowTest, OnlyTheFirstLocalFileIsTakenAndAnOverlayEndsWhenProcessingStarts)
{
    // Without a theme picture behind the page, so the wash is over the plain background.
    MainWindow& main = make(
        AppStateRig::configWith([](AppConfig& config) { config.theme = ThemeCatalog::noneID(); }));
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

    state().dictation().enterPhase(AppPhase::processing(RecordingMode::dictate(), 2));
    EXPECT_FALSE(main.dropOverlay()->isVisible());
    EXPECT_FALSE(main.shouldShowGlobalDropOverlay());
    EXPECT_FALSE(drop(urls));
}

// What a control of the toolkit shows in one appearance, from the tokens.
void expectControlColours(const QWidget& control, bool dark)
{
    const QPalette& palette = control.palette();
    const auto token = [dark](const MumoColorToken& t) { return t.rgb(dark).cgColor(); };
    const QString what = control.metaObject()->className() + QStringLiteral(" ")
        + control.objectName() + (dark ? QStringLiteral(" dark") : QStringLiteral(" light"));
    SCOPED_TRACE(what.toStdString());
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Base), token(Color::mumoSurface));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Text), token(Color::mumoText));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Button), token(Color::mumoSurface));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::ButtonText), token(Color::mumoText));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Window), token(Color::mumoBackground));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::PlaceholderText), token(Color::mumoSub));
    EXPECT_EQ(palette.color(QPalette::Active, QPalette::Highlight), token(Color::mumoAccent));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::ButtonText), token(Color::mumoText));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText), token(Color::mumoSub));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Text), token(Color::mumoSub));
}

// Fields, plain buttons, pickers and scroll bars of every page wear the window's
// appearance, and the shown ones change with it when the setting changes.
TEST_F(MainWindowTest, StandardControlsOnThePagesFollowTheAppearanceSetting)
{
    MainWindow& main = make();
    const auto setAppearance = [&](const char* mode) {
        AppConfig config = state().config();
        config.appearance = QString::fromLatin1(mode);
        state().setConfig(config);
        state().shell().applyAppearance(&main);
    };
    const struct {
        MainPage page;
        int fields;
        int pickers;
    } cases[] = {{MainPage::dictionary, 3, 0}, {MainPage::history, 0, 0},
        {MainPage::fileTranscription, 0, 1}};
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.page));
        // The page is built under a dark window, then the setting turns light and back.
        setAppearance("dark");
        state().shell().selectPage(c.page);
        QWidget& page = *main.page();
        QList<QWidget*> controls;
        for (QLineEdit* field : page.findChildren<QLineEdit*>())
            controls.append(field);
        EXPECT_EQ(controls.size(), c.fields);
        const QList<QPushButton*> buttons = page.findChildren<QPushButton*>();
        EXPECT_FALSE(buttons.isEmpty());
        for (QPushButton* button : buttons)
            controls.append(button);
        const QList<QComboBox*> pickers = page.findChildren<QComboBox*>();
        EXPECT_EQ(pickers.size(), c.pickers);
        for (QComboBox* picker : pickers)
            controls.append(picker);
        // Scroll bars sit inside the tables and editors that draw their own surfaces.
        const QList<QScrollBar*> bars = page.findChildren<QScrollBar*>();
        EXPECT_FALSE(bars.isEmpty());
        for (QScrollBar* bar : bars)
            controls.append(bar);

        for (const bool dark : {true, false, true}) {
            setAppearance(dark ? "dark" : "light");
            for (const QWidget* control : std::as_const(controls))
                expectControlColours(*control, dark);
        }
    }
}

// With the setting at "system" the controls follow the desktop, whose darkness shows in
// the application palette, when it changes under a shown page.
TEST_F(MainWindowTest, StandardControlsFollowTheDesktopWhenTheSettingIsSystem)
{
    MainWindow& main = make();
    state().shell().selectPage(MainPage::dictionary);
    state().shell().applyAppearance(&main);
    QLineEdit* field = main.page()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);

    const QPalette original = QApplication::palette();
    for (const bool dark : {true, false}) {
        QPalette desktop = original;
        desktop.setColor(QPalette::Window, dark ? QColor(35, 35, 35) : QColor(239, 239, 239));
        QApplication::setPalette(desktop);
        expectControlColours(*field, dark);
    }
    QApplication::setPalette(original);
}

TEST_F(MainWindowTest, SnapshotWithTheSidebarAndAPlaceholderPage)
{
    MainWindow& main = make();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    EXPECT_FALSE(saveWidgetSnapshot(main, QStringLiteral("main-window")).isEmpty());
}

// ---- Text zoom ----

struct DrawnFont {
    QString widget;
    double pixels;
};

// The font of every widget of the window's content, in the order they were built.
QList<DrawnFont> drawnFonts(QWidget& content)
{
    QList<DrawnFont> fonts{{QString::fromLatin1(content.metaObject()->className()),
        MumoFont::pixelSize(content.font())}};
    for (const QWidget* widget : content.findChildren<QWidget*>()) {
        fonts.append({QString::fromLatin1(widget->metaObject()->className()) + QLatin1Char(' ')
                + widget->objectName(),
            MumoFont::pixelSize(widget->font())});
    }
    return fonts;
}

// The window as the program builds it: the main window inside the zoom root, rebuilt when
// the shell's zoom changes. Every text of every page is built inside the root, so at 1.5
// each one is half as large again as at the design size, and a snapshot of each page at
// both sizes shows whether anything is cut.
TEST_F(MainWindowTest, AtALargerZoomEveryTextOfEveryPageGrowsByTheZoom)
{
    rig.makeQuiet();
    HistoryRecord record;
    record.ts = QStringLiteral("2026-01-01 09:00:00");
    record.text = QStringLiteral("議事録の要点をまとめます");
    record.dur = 4.2;
    rig.store->addHistory(record);
    ZoomRoot root(state(), [this](QWidget* parent) { return new MainWindow(state(), parent); });
    root.resize(1100, 640);
    root.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&root));
    // The old content goes, and the new one and its page show and lay out (both queued).
    const auto settle = [&root] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
        return root.content() && root.content()->isVisible();
    };
    for (const MainPage page : allMainPages) {
        const QString name = QStringLiteral("main-window-page%1").arg(int(page));
        state().shell().applyZoom(1.0, false);
        state().shell().selectPage(page);
        ASSERT_TRUE(settle());
        const QList<DrawnFont> design = drawnFonts(*root.content());
        saveWidgetSnapshot(root, name + QStringLiteral("-zoom-100"));

        state().shell().applyZoom(1.5, false);
        ASSERT_TRUE(settle());
        const QList<DrawnFont> zoomed = drawnFonts(*root.content());
        saveWidgetSnapshot(root, name + QStringLiteral("-zoom-150"));

        // No text or button is squeezed below the height its text needs.
        for (const QWidget* widget : root.content()->findChildren<QWidget*>()) {
            if (!widget->isVisible()
                || !(qobject_cast<const MumoText*>(widget)
                    || qobject_cast<const QAbstractButton*>(widget)))
                continue;
            EXPECT_GE(widget->height(), widget->sizeHint().height())
                << name.toStdString() << ": " << widget->metaObject()->className() << ' '
                << widget->objectName().toStdString();
        }

        ASSERT_EQ(zoomed.size(), design.size()) << name.toStdString();
        for (qsizetype i = 0; i < design.size(); ++i) {
            EXPECT_NEAR(zoomed[i].pixels, design[i].pixels * 1.5, 0.01)
                << name.toStdString() << ": " << design[i].widget.toStdString();
        }
    }
}

} // namespace
