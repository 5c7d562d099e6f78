#include "Views/FloatingBar/FloatingBarContentView.h"
#include "Dictation/DictationSession.h"
#include "Shell/Shell.h"
#include "Views/FloatingBar/FloatingBar.h"
#include "Views/FloatingBar/FloatingBarButton.h"
#include "Views/Kit/Panels/ZoomRoot.h"

#include "support/AppStateRig.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::AppStateRig;

namespace {

constexpr int waitMs = 5000;

class FloatingBarHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.makeQuiet();
        view = std::make_unique<FloatingBarContentView>(state());
        view->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        view->setGeometry(100, 100, 400, 52);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    AppState& state() { return rig.state(); }
    QWindow* window() { return view->windowHandle(); }

    void startRecording() { ASSERT_TRUE(rig.startRecording()); }
    // A failed request kept its recording: the bar offers to open it in the history.
    void offerFailedRecord()
    {
        QObject::connect(
            &state().shell(), &Shell::mainWindowRequested, &state(), [this] { ++opened; });
        state().dictation().setError(QStringLiteral("失敗"), QStringLiteral("録音は残っています。"),
            QStringLiteral("2026-01-15T08:59:00.000Z"), true);
    }
    void click(int x) { QTest::mouseClick(window(), Qt::LeftButton, {}, QPoint(x, 26)); }
    // The cursor the widget at `x` on the bar shows.
    Qt::CursorShape cursorAt(int x) const
    {
        QWidget* under = view->childAt(x, 26);
        return (under ? under : view.get())->cursor().shape();
    }

    AppStateRig rig;
    std::unique_ptr<FloatingBarContentView> view;
    int opened = 0;
};

// ---- Link mode ----

struct RouteCase {
    int x;
    bool runsAction;
};

void PrintTo(const RouteCase& c, std::ostream* out)
{
    *out << "x=" << c.x;
}

class FloatingBarHostRouting : public FloatingBarHost,
                               public ::testing::WithParamInterface<RouteCase> { };

// The strip of the rightmost 60 points (from x 340) keeps the bar's buttons; everything left
// of it opens the failed record.
TEST_P(FloatingBarHostRouting, ClicksLeftOfTheButtonStripOpenTheFailedRecord)
{
    const RouteCase& c = GetParam();
    offerFailedRecord();
    click(c.x);
    EXPECT_EQ(opened, c.runsAction ? 1 : 0) << c.x;
    // Opening the record ends the error display; a click in the strip leaves it.
    EXPECT_EQ(state().dictation().phase().is<AppPhase::Error>(), !c.runsAction) << c.x;
}

INSTANTIATE_TEST_SUITE_P(Table, FloatingBarHostRouting,
    ::testing::Values(
        RouteCase{339, true}, RouteCase{341, false}, RouteCase{5, true}, RouteCase{150, true}),
    [](const auto& info) { return "x" + std::to_string(info.param.x); });

TEST_F(FloatingBarHost, WithoutAnActionEveryClickReachesTheBar)
{
    startRecording();
    click(339);
    EXPECT_TRUE(state().dictation().phase().is<AppPhase::Canceled>());
    EXPECT_FALSE(view->isHistoryLink());
}

// Opening the record ends the error display, and with it the link.
TEST_F(FloatingBarHost, OpeningTheRecordEndsLinkMode)
{
    offerFailedRecord();
    ASSERT_TRUE(view->isHistoryLink());
    click(100);
    click(100);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(view->isHistoryLink());
}

TEST_F(FloatingBarHost, PointingHandOverTheWholeBarOnlyWhileLinked)
{
    QTest::mouseMove(window(), QPoint(200, 26));
    for (int x : {10, 200, 365})
        EXPECT_EQ(cursorAt(x), Qt::ArrowCursor) << x;

    offerFailedRecord();
    for (int x : {10, 200, 365}) // 365: the retry button
        EXPECT_EQ(cursorAt(x), Qt::PointingHandCursor) << x;
    EXPECT_EQ(window()->cursor().shape(), Qt::PointingHandCursor);

    // Cleared under a resting mouse: the arrow at once.
    state().dictation().enterPhase(AppPhase::idle());
    for (int x : {10, 200, 365})
        EXPECT_EQ(cursorAt(x), Qt::ArrowCursor) << x;
    EXPECT_EQ(window()->cursor().shape(), Qt::ArrowCursor);
}

// ---- Dragging ----

TEST_F(FloatingBarHost, BackgroundDragMovesThePanelOutsideLinkModeOnly)
{
    const QPoint start = view->pos();
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(200, 6));
    QTest::mouseMove(window(), QPoint(230, 21));
    // The window followed the pointer, so the pointer rests at its old place in it.
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(200, 6));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->pos() != start; }, waitMs));
    EXPECT_EQ(view->pos(), start + QPoint(30, 15));

    offerFailedRecord();
    const QPoint linked = view->pos();
    QTest::mousePress(window(), Qt::LeftButton, {}, QPoint(200, 6));
    QTest::mouseMove(window(), QPoint(230, 21));
    QTest::mouseRelease(window(), Qt::LeftButton, {}, QPoint(230, 21));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->pos(), linked);
    EXPECT_EQ(opened, 1);
}

// ---- Lifetime ----

TEST_F(FloatingBarHost, OutlivingTheStateEndsLinkModeAndIgnoresClicks)
{
    offerFailedRecord();
    ASSERT_TRUE(view->isHistoryLink());
    rig.destroy();
    EXPECT_FALSE(view->isHistoryLink());
    EXPECT_EQ(cursorAt(200), Qt::ArrowCursor);
    click(200);
    click(365);
    EXPECT_EQ(opened, 0);
}

TEST_F(FloatingBarHost, ZoomChangeRebuildsTheBarAndKeepsLinkMode)
{
    offerFailedRecord();
    const QPointer<FloatingBar> before = view->bar();
    state().shell().applyZoom(1.5, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(before.isNull());
    ASSERT_NE(view->bar(), nullptr);
    view->bar()->show();
    EXPECT_TRUE(view->isHistoryLink());
    click(100);
    EXPECT_EQ(opened, 1);
    state().shell().applyZoom(1.0, false);
}

} // namespace
