// test-labels: x11
#include "Dictation/DictationSession.h"
#include "Dictation/DictationStatusText.h"
#include "Live/LiveTranscript.h"
#include "Settings/ThemeCatalog.h"
#include "Shell/AppDelegate.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Views/FloatingBar/FloatingBarContentView.h"
#include "Views/Kit/Panels/ZoomRoot.h"
#include "Views/MainWindow/MainWindow.h"
#include "platform/WindowFrame.h"

#include "support/AppStateRig.h"
#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"
#include "support/X11TestClient.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

using namespace vocapel;
using namespace vocapel::test;

namespace {

// What the X server says about a window: its geometry as "WxH+X+Y" and whether it is mapped.
struct ServerWindow {
    QString geometry;
    bool mapped = false;
};

ServerWindow serverWindow(const QWidget& window)
{
    const ToolRun run = runTool(
        QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window.winId())});
    const QString text = QString::fromLocal8Bit(run.standardOutput);
    const auto field = [&text](const QString& name) {
        const QRegularExpression pattern(name + QStringLiteral(":\\s*(\\S+)"));
        return pattern.match(text).captured(1);
    };
    ServerWindow result;
    result.geometry = field(QStringLiteral("Width")) + QLatin1Char('x')
        + field(QStringLiteral("Height")) + QLatin1Char('+')
        + field(QStringLiteral("Absolute upper-left X")) + QLatin1Char('+')
        + field(QStringLiteral("Absolute upper-left Y"));
    result.mapped = field(QStringLiteral("Map State")) == QStringLiteral("IsViewable");
    return result;
}

bool waitMapped(const QWidget& window, bool mapped)
{
    return QTest::qWaitFor([&] { return serverWindow(window).mapped == mapped; }, 5000);
}

// The floating bar and its panels over a state, following its phase.
struct BarRig {
    explicit BarRig(const AppConfig& config)
    {
        rig.makeQuiet(config);
        delegate.createFloatingPanel(rig.state());
        delegate.observePhase(rig.state());
    }

    AppState& state() { return rig.state(); }
    void record(bool live)
    {
        if (live)
            state().dictation().setLiveTranscript(LiveTranscript());
        else
            state().dictation().setLiveTranscript(std::nullopt);
        state().dictation().enterPhase(AppPhase::recording(RecordingMode::dictate(), 0));
    }

    AppStateRig rig;
    AppDelegate delegate;
};

AppConfig barConfig(const QString& position, const QString& theme)
{
    return AppStateRig::configWith([&](AppConfig& config) {
        config.barPosition = position;
        config.theme = theme;
    });
}

TEST(Windows, LiveRecordingShowsTheBarAtTheBottomCentreAndTheLivePanelAboveIt)
{
    BarRig bar(barConfig(QStringLiteral("bottom_center"), ThemeCatalog::noneID()));
    ClampedPanel& panel = *bar.delegate.floatingPanel();
    EXPECT_FALSE(panel.isVisible());

    bar.record(true);
    ASSERT_TRUE(waitMapped(panel, true));
    ASSERT_TRUE(waitMapped(*bar.delegate.liveTranscriptPanel(), true));
    EXPECT_EQ(serverWindow(panel).geometry, QStringLiteral("400x52+760+978"));
    EXPECT_EQ(serverWindow(*bar.delegate.liveTranscriptPanel()).geometry,
        QStringLiteral("400x120+760+850"));
    EXPECT_EQ(bar.delegate.floatingBarFrame(), QRectF(760, 50, 400, 52));
    bar.state().dictation().setLiveTranscript(
        LiveTranscript(QStringLiteral("今日の会議は十時からです。"), QStringLiteral("資料は")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.delegate.liveTranscriptPanel()));
    QCoreApplication::processEvents();
    saveImageSnapshot(
        QGuiApplication::primaryScreen()->grabWindow(0).toImage(), QStringLiteral("bar-panels"));
}

// Without a compositing manager the clear corners of the panels would show black: the bar
// and the live panel are then cut to their rounded outlines; with one they stay whole.
TEST(Windows, PanelsAreCutToTheirOutlinesOnlyWithoutACompositor)
{
    for (const bool compositor : {false, true}) {
        SCOPED_TRACE(compositor ? "compositor" : "no compositor");
        AppStateRig rig;
        rig.makeQuiet(barConfig(QStringLiteral("bottom_center"), ThemeCatalog::noneID()));
        AppDelegate delegate;
        delegate.compositorRunning = [compositor] { return compositor; };
        delegate.createFloatingPanel(rig.state());
        delegate.observePhase(rig.state());
        rig.state().dictation().setLiveTranscript(LiveTranscript());
        rig.state().dictation().enterPhase(AppPhase::recording(RecordingMode::dictate(), 0));
        for (QWidget* panel : {static_cast<QWidget*>(delegate.floatingPanel()),
                 static_cast<QWidget*>(delegate.liveTranscriptPanel())}) {
            SCOPED_TRACE(panel->objectName().toStdString());
            ASSERT_TRUE(waitMapped(*panel, true));
            EXPECT_TRUE(panel->testAttribute(Qt::WA_TranslucentBackground));
            const QRegion mask = panel->mask();
            if (compositor) {
                EXPECT_TRUE(mask.isEmpty());
                continue;
            }
            const QRect all = panel->rect();
            EXPECT_EQ(mask.boundingRect(), all);
            for (const QPoint corner :
                {all.topLeft(), all.topRight(), all.bottomLeft(), all.bottomRight()})
                EXPECT_FALSE(mask.contains(corner)) << corner.x() << "," << corner.y();
            EXPECT_TRUE(mask.contains(all.center()));
        }
        if (!compositor) {
            QCoreApplication::processEvents();
            saveImageSnapshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
                QStringLiteral("bar-panels-without-compositor"));
        }
        rig.state().dictation().enterPhase(AppPhase::idle());
    }
}

TEST(Windows, BatchRecordingLeavesTheLivePanelUnmapped)
{
    BarRig bar(barConfig(QStringLiteral("bottom_center"), ThemeCatalog::noneID()));
    bar.record(false);
    ASSERT_TRUE(waitMapped(*bar.delegate.floatingPanel(), true));
    EXPECT_FALSE(serverWindow(*bar.delegate.liveTranscriptPanel()).mapped);

    // A live session in a later recording shows it; the batch one after it hides it again.
    bar.state().dictation().enterPhase(AppPhase::done(1));
    bar.state().dictation().enterPhase(AppPhase::idle());
    bar.record(true);
    ASSERT_TRUE(waitMapped(*bar.delegate.liveTranscriptPanel(), true));
    bar.state().dictation().enterPhase(AppPhase::idle());
    bar.record(false);
    EXPECT_TRUE(waitMapped(*bar.delegate.liveTranscriptPanel(), false));
}

// Stickers show only with a theme that has pictures: never for "none".
TEST(Windows, StickersStayUnmappedWithoutPictures)
{
    BarRig bar(barConfig(QStringLiteral("bottom_center"), ThemeCatalog::noneID()));
    bar.record(true);
    ASSERT_TRUE(waitMapped(*bar.delegate.floatingPanel(), true));
    EXPECT_FALSE(serverWindow(*bar.delegate.stickerLeftPanel()).mapped);
    EXPECT_FALSE(serverWindow(*bar.delegate.stickerRightPanel()).mapped);
    // A theme change while the bar shows asks again at once: a panel shown by mistake
    // is hidden again.
    bar.delegate.stickerLeftPanel()->show();
    emit bar.state().shell().themeApplied();
    EXPECT_FALSE(bar.delegate.stickerLeftPanel()->isVisible());
    EXPECT_FALSE(bar.delegate.stickerRightPanel()->isVisible());
}

// "paw" ships both stickers: they sit at the bar's two ends while it shows, and leave with it
// when the theme changes to "none".
TEST(Windows, StickersShowBesideTheShownBarForATheme)
{
    BarRig bar(barConfig(QStringLiteral("bottom_center"), ThemeCatalog::defaultID()));
    bar.record(true);
    ClampedPanel& panel = *bar.delegate.floatingPanel();
    ASSERT_TRUE(waitMapped(panel, true));
    ASSERT_TRUE(waitMapped(*bar.delegate.stickerLeftPanel(), true));
    ASSERT_TRUE(waitMapped(*bar.delegate.stickerRightPanel(), true));
    const QRect shownBar = panel.geometry();
    EXPECT_LE(bar.delegate.stickerLeftPanel()->geometry().right(), shownBar.left());
    EXPECT_GE(bar.delegate.stickerRightPanel()->geometry().left(), shownBar.right());
    saveWidgetSnapshot(*bar.delegate.stickerLeftPanel(), QStringLiteral("sticker-left-paw"));

    bar.state().shell().updateTheme(ThemeCatalog::noneID());
    EXPECT_TRUE(waitMapped(*bar.delegate.stickerLeftPanel(), false));
    EXPECT_TRUE(waitMapped(*bar.delegate.stickerRightPanel(), false));
}

// A text too long for the 52-point capsule makes the bar taller: it grows upwards from
// where it stands, or downwards from its top where the screen has no room above it; the
// stickers stay at its sides. A short text brings it back, and what is saved is where it
// stood.
TEST(Windows, ALongTextGrowsTheBarAndAShortOneBringsItBack)
{
    const QString longText = QStringLiteral(
        "⚠ OpenAI が受け付けませんでした（Invalid file format. Supported formats: ['flac', "
        "'m4a', 'mp3', 'mp4', 'mpeg', 'mp）");
    struct Case {
        const char* name;
        QPointF origin;
        bool grewDownwards;
    };
    // The screen is 1080 high; the default place is 50 above its bottom.
    const Case cases[] = {
        {"bottom centre", QPointF(760, 50), false},
        {"at the top", QPointF(300, 1080 - 52), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BarRig bar(barConfig(QStringLiteral("remember"), QStringLiteral("paw")));
        ClampedPanel& panel = *bar.delegate.floatingPanel();
        bar.record(false);
        ASSERT_TRUE(waitMapped(panel, true));
        // Where the user put it.
        WindowFrame::setOrigin(panel, c.origin);
        ASSERT_EQ(bar.delegate.floatingBarFrame(), QRectF(c.origin, QSizeF(400, 52)));

        // A failure whose recording was kept, with its hint and its retry button.
        bar.state().dictation().enterPhase(AppPhase::error(9));
        bar.state().dictation().setStatusText(longText);
        bar.state().dictation().setStatusHint(DictationStatusText::retryHint());
        bar.state().dictation().setFloatingBarRetryRecordID(
            QStringLiteral("2026-01-15T09:00:00.000Z"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar.delegate.floatingBarFrame().height() > 52; }));
        const QRectF tall = bar.delegate.floatingBarFrame();
        SCOPED_TRACE(serverWindow(panel).geometry.toStdString());
        EXPECT_EQ(tall.width(), 400);
        EXPECT_EQ(tall.left(), c.origin.x());
        if (c.grewDownwards) {
            EXPECT_EQ(tall.y() + tall.height(), c.origin.y() + 52) << "its top stays";
        } else {
            EXPECT_EQ(tall.y(), c.origin.y()) << "its bottom stays";
        }
        EXPECT_EQ(bar.delegate.floatingBarOrigin(), c.origin);
        const FloatingBar* shown = panel.findChild<FloatingBarContentView*>()->bar();
        EXPECT_EQ(shown->height(), int(tall.height()));
        EXPECT_FALSE(shown->statusLabel()->isCut());
        for (QWidget* sticker :
            {bar.delegate.stickerLeftPanel(), bar.delegate.stickerRightPanel()}) {
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return std::abs(WindowFrame::frame(*sticker).center().y() - tall.center().y()) < 1;
            })) << sticker->objectName().toStdString();
        }
        QCoreApplication::processEvents();
        saveImageSnapshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
            QStringLiteral("bar-grown-") + QString::fromLatin1(c.name).replace(' ', '-'));

        bar.state().dictation().setStatusText(QStringLiteral("✕ 中止しました"));
        bar.state().dictation().setStatusHint(std::nullopt);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return bar.delegate.floatingBarFrame().height() == 52; }));
        EXPECT_EQ(bar.delegate.floatingBarFrame(), QRectF(c.origin, QSizeF(400, 52)));

        // Hidden while tall: the place it stood is what stays saved.
        bar.state().dictation().setStatusText(longText);
        bar.state().dictation().setStatusHint(DictationStatusText::retryHint());
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar.delegate.floatingBarFrame().height() > 52; }));
        bar.state().dictation().enterPhase(AppPhase::idle());
        ASSERT_TRUE(waitMapped(panel, false));
        EXPECT_EQ(bar.state().config().barOrigin, (StoredBarOrigin{c.origin.x(), c.origin.y()}));
    }
}

TEST(Windows, IdleUnmapsEverythingAndSavesOnlyARealMove)
{
    struct Case {
        const char* name;
        QPointF saved;
        QPoint dragBy;
        std::optional<QPointF> expected;
    };
    const Case cases[] = {
        // Pixels are whole: the shown origin differs from the saved one by 0.3.
        {"unmoved", QPointF(300.3, 400), QPoint(0, 0), QPointF(300.3, 400)},
        {"dragged", QPointF(300, 400), QPoint(40, -25), QPointF(340, 425)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppConfig config = barConfig(QStringLiteral("remember"), ThemeCatalog::noneID());
        config.barOrigin = StoredBarOrigin{c.saved.x(), c.saved.y()};
        BarRig bar(config);
        ClampedPanel& panel = *bar.delegate.floatingPanel();
        bar.record(true);
        ASSERT_TRUE(waitMapped(panel, true));
        panel.move(panel.pos() + c.dragBy);
        bar.state().dictation().enterPhase(AppPhase::idle());
        for (QWidget* window : {static_cast<QWidget*>(&panel),
                 static_cast<QWidget*>(bar.delegate.liveTranscriptPanel()),
                 bar.delegate.stickerLeftPanel(), bar.delegate.stickerRightPanel()})
            EXPECT_TRUE(waitMapped(*window, false)) << window->objectName().toStdString();
        ASSERT_TRUE(bar.state().config().barOrigin.has_value());
        EXPECT_EQ(QPointF(bar.state().config().barOrigin->x, bar.state().config().barOrigin->y),
            *c.expected);
        // What was saved is what the file holds.
        EXPECT_EQ(bar.rig.store->loadConfig().barOrigin, bar.state().config().barOrigin);
    }
}

TEST(Windows, AMoveOfTheHiddenBarIsNeitherShownNorSaved)
{
    AppConfig config = barConfig(QStringLiteral("remember"), ThemeCatalog::noneID());
    config.barOrigin = StoredBarOrigin{300, 400};
    BarRig bar(config);
    ClampedPanel& panel = *bar.delegate.floatingPanel();
    bar.record(false);
    ASSERT_TRUE(waitMapped(panel, true));
    bar.state().dictation().enterPhase(AppPhase::idle());
    ASSERT_TRUE(waitMapped(panel, false));

    // Something moves the hidden panel to the screen's top-left corner.
    panel.move(0, 0);
    bar.record(false);
    ASSERT_TRUE(waitMapped(panel, true));
    EXPECT_EQ(WindowFrame::origin(panel), QPointF(300, 400)) << "shown at the saved place";
    bar.state().dictation().enterPhase(AppPhase::idle());
    ASSERT_TRUE(waitMapped(panel, false));
    EXPECT_EQ(bar.state().config().barOrigin, (StoredBarOrigin{300, 400}));
    EXPECT_EQ(bar.rig.store->loadConfig().barOrigin, (StoredBarOrigin{300, 400}));
}

TEST(Windows, ShowingTheBarLeavesTheFocusWithAnotherProgram)
{
    X11TestClient other;
    const unsigned long window = other.createWindow(std::nullopt);
    other.focus(window);

    BarRig bar(barConfig(QStringLiteral("bottom_center"), ThemeCatalog::noneID()));
    bar.record(true);
    ASSERT_TRUE(waitMapped(*bar.delegate.floatingPanel(), true));
    ASSERT_TRUE(waitMapped(*bar.delegate.liveTranscriptPanel(), true));
    QCoreApplication::processEvents();

    auto* display = static_cast<Display*>(other.display());
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    EXPECT_EQ(focus, window);
    EXPECT_FALSE(bar.delegate.floatingPanel()->isActiveWindow());

    // What tells the server and other programs that the panels never take the keyboard.
    for (QWidget* panel : {static_cast<QWidget*>(bar.delegate.floatingPanel()),
             static_cast<QWidget*>(bar.delegate.liveTranscriptPanel())}) {
        const QString properties = QString::fromLocal8Bit(runTool(
            QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(panel->winId())})
                                                              .standardOutput);
        EXPECT_TRUE(properties.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY")));
        EXPECT_TRUE(properties.contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
        EXPECT_TRUE(
            properties.contains(QStringLiteral("Client accepts input or input focus: False")))
            << properties.toStdString();
    }
}

TEST(Windows, ABarDraggedOffEveryScreenComesBackAtTheDefaultPlace)
{
    BarRig bar(barConfig(QStringLiteral("remember"), ThemeCatalog::noneID()));
    bar.record(false);
    ClampedPanel& panel = *bar.delegate.floatingPanel();
    ASSERT_TRUE(waitMapped(panel, true));
    // Where the screens are gone from: far outside the display, not clamped while hidden.
    panel.hide();
    WindowFrame::setOrigin(panel, QPointF(5000, 5000));
    bar.state().dictation().enterPhase(AppPhase::processing(RecordingMode::dictate(), 2));
    ASSERT_TRUE(waitMapped(panel, true));
    EXPECT_EQ(serverWindow(panel).geometry, QStringLiteral("400x52+760+978"));
}

TEST(Windows, PanelsAreClampedIntoTheScreen)
{
    BarRig bar(barConfig(QStringLiteral("bottom_center"), ThemeCatalog::noneID()));
    bar.record(false);
    ClampedPanel& panel = *bar.delegate.floatingPanel();
    ASSERT_TRUE(waitMapped(panel, true));
    // 300 to the right of the right edge: the right edges meet, the size stays.
    panel.move(1920 + 300, 500);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return serverWindow(panel).geometry == QStringLiteral("400x52+1520+500"); }, 5000))
        << serverWindow(panel).geometry.toStdString();
    // Children follow the bar.
    bar.state().dictation().setLiveTranscript(LiveTranscript());
    bar.state().dictation().enterPhase(AppPhase::processing(RecordingMode::dictate(), 2));
    ASSERT_TRUE(waitMapped(*bar.delegate.liveTranscriptPanel(), true));
    panel.move(200, 600);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return serverWindow(*bar.delegate.liveTranscriptPanel()).geometry
                == QStringLiteral("400x120+200+472");
        },
        5000));
}

TEST(Windows, ADraggedBarIsClampedWhereItIsLetGo)
{
    BarRig bar(barConfig(QStringLiteral("bottom_center"), ThemeCatalog::noneID()));
    bar.record(false);
    ClampedPanel& panel = *bar.delegate.floatingPanel();
    ASSERT_TRUE(waitMapped(panel, true));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QWindow* window = panel.windowHandle();
    const QPoint grip(150, 26);
    QTest::mousePress(window, Qt::LeftButton, {}, grip);
    // 800 to the right: 40 past the display's right edge while the button is held.
    QTest::mouseMove(window, grip + QPoint(800, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.x() == 760 + 800; }, 5000)) << panel.x();
    QTest::mouseRelease(window, Qt::LeftButton, {}, grip);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return serverWindow(panel).geometry == QStringLiteral("400x52+1520+978"); }, 5000))
        << serverWindow(panel).geometry.toStdString();
}

TEST(Windows, ClampTable)
{
    struct Case {
        const char* name;
        QRectF frame;
        QRectF expected;
    };
    // The test display is 1920 × 1080 with no panels: its visible frame is all of it.
    const Case cases[] = {
        {"inside", QRectF(10, 20, 400, 52), QRectF(10, 20, 400, 52)},
        {"past the right edge", QRectF(2220, 20, 400, 52), QRectF(1520, 20, 400, 52)},
        {"below the bottom", QRectF(10, -80, 400, 52), QRectF(10, 0, 400, 52)},
        {"larger than the screen", QRectF(-5, -5, 3000, 2000), QRectF(0, 0, 1920, 1080)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClampedPanel::constrainFrameRect(c.frame, nullptr), c.expected);
    }
}

TEST(Windows, BarFrameProviderIsZeroWithoutABar)
{
    auto delegate = std::make_unique<AppDelegate>();
    EXPECT_EQ(delegate->floatingBarFrame(), QRectF());
    const std::function<QRectF()> provider = delegate->floatingBarFrameProvider();
    delegate.reset();
    EXPECT_EQ(provider(), QRectF());
}

} // namespace
