#include "Shell/Screenshot/ScreenshotSession.h"
#include "Views/Screenshot/ScreenshotOverlayPanel.h"
#include "Views/Screenshot/ScreenshotOverlayView.h"
#include "fakes/FakePlatformServices.h"
#include "support/QtPrinters.h"
#include "support/WidgetSnapshot.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// The session's tests need two screens, so they run in a child of this executable on two
// offscreen screens (the primary 800 × 600 at the origin, the second 640 × 480 right of it);
// the "DISABLED_" prefix keeps them out of the ordinary run.
TEST(ScreenshotSession, WorksOnTwoOffscreenScreens)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM",
        QStringLiteral("offscreen:configfile=") + VOCAPEL_FIXTURES_DIR + "/two-screens.json");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
        {"--gtest_also_run_disabled_tests",
            "--gtest_filter=DISABLED_ScreenshotSessionOnTwoScreens.*"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ]")) << output.toStdString();
    EXPECT_FALSE(output.contains("[  SKIPPED ]")) << output.toStdString();
}

class DISABLED_ScreenshotSessionOnTwoScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 600));
    }

    void start()
    {
        session.start(
            [this](const ScreenshotSelection& s) {
                ++selections;
                selection = s;
            },
            [this] { ++cancels; });
    }

    ScreenshotOverlayView& view(qsizetype panel) { return session.panels()[panel]->view(); }

    // Presses at `from`, moves and releases at `to`, in the view's coordinates.
    static void drag(ScreenshotOverlayView& view, QPoint from, QPoint to)
    {
        QTest::mousePress(&view, Qt::LeftButton, {}, from);
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
    }

    test::FakePlatformServices platform;
    QStringList lines;
    // On the second screen. (The offscreen cursor cannot leave the primary.)
    QPoint pointer{1000, 200};
    ScreenshotSession session{
        [this](const QString& line) { lines.append(line); }, platform, [this] { return pointer; }};
    int cancels = 0;
    int selections = 0;
    ScreenshotSelection selection;
};

TEST_F(DISABLED_ScreenshotSessionOnTwoScreens, CoversEveryScreenAndEscClosesThemAll)
{
    start();

    ASSERT_EQ(session.panels().size(), 2);
    EXPECT_EQ(session.panels()[0]->geometry(), QRect(0, 0, 800, 600)) << "the primary first";
    EXPECT_EQ(session.panels()[1]->geometry(), QRect(800, 0, 640, 480));
    EXPECT_TRUE(session.panels()[0]->isVisible());
    EXPECT_TRUE(session.panels()[1]->isVisible());
    EXPECT_EQ(lines, QStringList{"screenshot: overlay shown (2 screens, key=1)"});
    EXPECT_TRUE(session.isActive());
    ASSERT_TRUE(platform.hotkeys.isKeyboardGrabbed()) << "Esc must arrive from any program";
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);

    QPointer<ScreenshotOverlayPanel> first = session.panels()[0];
    QPointer<ScreenshotOverlayPanel> second = session.panels()[1];
    platform.hotkeys.keyboardHandler(10, 12, 0); // another key: nothing
    platform.hotkeys.keyboardHandler(10, ScreenshotSession::escapeKeyCode, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.isActive(); }));

    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(selections, 0);
    EXPECT_FALSE(platform.hotkeys.isKeyboardGrabbed());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the crosshair popped once";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first && !second; })) << "both panels closed";

    session.cancel();
    EXPECT_EQ(cancels, 1) << "a second cancel does nothing";
}

TEST_F(DISABLED_ScreenshotSessionOnTwoScreens, ADragEndsTheSessionAsItsSizeSays)
{
    struct Case {
        const char* name;
        QPoint from;
        QPoint to;
        bool completes;
    };
    const Case cases[] = {
        {"a plain click", {50, 60}, {50, 60}, false},
        {"3 × 200", {50, 60}, {53, 260}, false},
        {"200 × 3", {50, 60}, {250, 63}, false},
        {"4 × 4", {50, 60}, {54, 64}, true},
        {"4 × 4 dragged up and left", {54, 64}, {50, 60}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cancels = 0;
        selections = 0;
        start();
        ASSERT_EQ(session.panels().size(), 2);
        drag(view(1), c.from, c.to);

        EXPECT_FALSE(session.isActive());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(cancels, c.completes ? 0 : 1);
        EXPECT_EQ(selections, c.completes ? 1 : 0);
        if (!c.completes)
            continue;
        // y up from the primary's bottom (600): the view's (50, 60, 4, 4) on the screen at
        // (800, 0) is (850, 600 − 64).
        EXPECT_EQ(selection.rect, QRectF(850, 536, 4, 4));
        EXPECT_EQ(selection.screenFrame, QRectF(800, 120, 640, 480));
        EXPECT_EQ(selection.primaryFrame, QRectF(0, 0, 800, 600));
        EXPECT_EQ(selection.releasePoint, QPointF(800 + c.to.x(), 600 - c.to.y()));
    }
}

TEST_F(DISABLED_ScreenshotSessionOnTwoScreens, ADragIsClampedToItsScreen)
{
    start();
    QTest::mousePress(&view(1), Qt::LeftButton, {}, QPoint(600, 400));
    QTest::mouseMove(&view(1), QPoint(900, 700));
    ASSERT_TRUE(view(1).selectionRect().has_value());
    EXPECT_EQ(*view(1).selectionRect(), QRectF(600, 400, 40, 80));
    test::saveWidgetSnapshot(*session.panels()[1], "screenshot-overlay-dragging");
    QTest::mouseRelease(&view(1), Qt::LeftButton, {}, QPoint(900, 700));

    ASSERT_EQ(selections, 1);
    EXPECT_EQ(selection.rect, QRectF(1400, 120, 40, 80)) << "the second screen's bottom right";
}

// The pointer's last position on a screen is its last pixel: a drag from corner to corner,
// either way, takes the whole screen, and one that ends on the last column or row takes it.
TEST_F(DISABLED_ScreenshotSessionOnTwoScreens, ADragToTheLastPixelTakesTheWholeScreen)
{
    struct Case {
        const char* name;
        QPoint from;
        QPoint to;
        QRectF rect;
    };
    // The second screen is 640 × 480 at (800, 0); y up from the primary's bottom (600).
    const Case cases[] = {
        {"top left to bottom right", {0, 0}, {639, 479}, {800, 120, 640, 480}},
        {"bottom right to top left", {639, 479}, {0, 0}, {800, 120, 640, 480}},
        {"onto the last column", {100, 100}, {639, 300}, {900, 300, 540, 200}},
        {"onto the last row", {100, 100}, {300, 479}, {900, 120, 200, 380}},
        {"one pixel short of both", {100, 100}, {638, 478}, {900, 122, 538, 378}},
    };
    // Sent by hand: QTest takes the point (0, 0) for "the widget's centre".
    const auto send
        = [](ScreenshotOverlayView& view, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
              QMouseEvent event(type, QPointF(at), view.mapToGlobal(QPointF(at)), Qt::LeftButton,
                  buttons, Qt::NoModifier);
              QCoreApplication::sendEvent(&view, &event);
          };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selections = 0;
        start();
        ASSERT_EQ(session.panels().size(), 2);
        ScreenshotOverlayView& overlay = view(1);
        send(overlay, QEvent::MouseButtonPress, c.from, Qt::LeftButton);
        send(overlay, QEvent::MouseMove, c.to, Qt::LeftButton);
        send(overlay, QEvent::MouseButtonRelease, c.to, Qt::NoButton);
        ASSERT_EQ(selections, 1);
        EXPECT_EQ(selection.rect, c.rect);
        EXPECT_EQ(selection.releasePoint, QPointF(800 + c.to.x(), 600 - c.to.y()))
            << "the popup goes next to the pointer itself";
    }
}

TEST_F(DISABLED_ScreenshotSessionOnTwoScreens, AReleaseWithoutAPressCancels)
{
    start();
    QTest::mouseRelease(&view(0), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(session.isActive());
    EXPECT_EQ(cancels, 1);
}

TEST_F(DISABLED_ScreenshotSessionOnTwoScreens, OtherButtonsNeitherSelectNorCancel)
{
    start();
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(&view(0), button, {}, QPoint(10, 10));
        QTest::mouseMove(&view(0), QPoint(200, 200));
        QTest::mouseRelease(&view(0), button, {}, QPoint(200, 200));
    }
    EXPECT_TRUE(session.isActive());
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(selections, 0);

    // A left drag afterwards still selects from its own press.
    drag(view(0), QPoint(20, 20), QPoint(60, 50));
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(selection.rect.size(), QSizeF(40, 30));
}

TEST_F(DISABLED_ScreenshotSessionOnTwoScreens, EscOnTheOverlayItselfCancels)
{
    start();
    QTest::keyClick(&view(1), Qt::Key_Escape);
    EXPECT_FALSE(session.isActive());
    EXPECT_EQ(cancels, 1);
}

TEST_F(DISABLED_ScreenshotSessionOnTwoScreens, StartWhileSelectingAndCancelWhileIdleChangeNothing)
{
    session.cancel();
    EXPECT_EQ(cancels, 0);
    EXPECT_TRUE(lines.isEmpty());

    start();
    const QList<ScreenshotOverlayPanel*> panels = session.panels();
    session.start([](const ScreenshotSelection&) { ADD_FAILURE() << "second selection"; },
        [] { ADD_FAILURE() << "second cancel"; });
    EXPECT_EQ(session.panels(), panels);
    EXPECT_EQ(lines.size(), 1);

    drag(view(0), {10, 10}, {110, 90});
    EXPECT_EQ(selections, 1) << "the first session's handler";
    EXPECT_EQ(cancels, 0) << "a completed session never cancels";
}

TEST_F(DISABLED_ScreenshotSessionOnTwoScreens, WithThePointerOffEveryScreenTheFirstIsKey)
{
    pointer = QPoint(1300, 560); // under the second screen
    start();
    EXPECT_EQ(lines, QStringList{"screenshot: overlay shown (2 screens, key=0)"});
}

} // namespace
