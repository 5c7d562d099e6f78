#include "Views/FailurePanel/FailureDialogController.h"
#include "Views/FailurePanel/FailureDialogView.h"
#include "Views/FailurePanel/FailurePanel.h"
#include "Views/Kit/Text/MumoText.h"

#include "Dictation/DictationSession.h"
#include "Dictation/DictationStatusText.h"
#include "Failures/FailureGuidance.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Shell/AppDelegate.h"
#include "Shell/Panels/FailurePanelPlacement.h"
#include "State/AppState.h"
#include "platform/ScreenGeometry.h"
#include "platform/WindowFrame.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"
#include "support/RetranscriptionLog.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::AppStateRig;

namespace {

const QString recordID = QStringLiteral("2026-12-14T10:00:00.000");

FailureDialogContent content(bool keptRecording, bool escalated = false)
{
    FailureDialogContent value;
    value.cause = QStringLiteral("Gemini の利用上限に達しました");
    value.explanation = QStringLiteral("しばらく待ってからもう一度お試しください");
    if (keptRecording)
        value.failedRecordID = recordID;
    if (escalated) {
        value.escalated = true;
        value.billingTitle = QStringLiteral("課金の設定を確認しますか？");
        value.billingMessage = QStringLiteral("無料枠の上限に何度も達しています。");
    }
    return value;
}

class FailureDialogControllerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.makeQuiet();
        retryLog.emplace(state());
    }
    AppState& state() { return rig.state(); }

    std::unique_ptr<FailureDialogController> make(bool automaticallyTicks = false)
    {
        return std::make_unique<FailureDialogController>(
            state(), [this] { return bar; }, [this](const QRectF&) { return visible; },
            [this] { return clock; }, automaticallyTicks);
    }

    static QString shownCountdown(const FailureDialogController& controller)
    {
        auto* label = controller.panel()->findChild<QLabel*>(QStringLiteral("countdown"));
        return label ? label->text() : QString();
    }

    AppStateRig rig;
    QRectF bar{760, 100, 400, 52};
    QRectF visible{0, 0, 1920, 1050};
    double clock = 500.0;
    std::optional<vocapel::test::RetranscriptionLog> retryLog;
    const QStringList& retries() const { return retryLog->requests; }
};

TEST_F(FailureDialogControllerFixture, ContentShowsThePanelAboveTheBar)
{
    auto controller = make();
    EXPECT_EQ(controller->panel(), nullptr);
    state().failures().presentFailureDialog(content(true));

    FailurePanel* panel = controller->panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(
        shownCountdown(*controller), QStringLiteral("5 秒後にこのウインドウは自動的に閉じます"));
    auto* view = qobject_cast<FailureDialogView*>(panel->content());
    ASSERT_NE(view, nullptr);
    const QSizeF size(620, view->heightForWidth(620));
    const QRectF expected = ScreenGeometry::flipped(
        FailurePanelPlacement::frame(bar, size, visible), ScreenGeometry::primaryHeight());
    EXPECT_EQ(QRectF(panel->geometry()), expected);
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::FramelessWindowHint));
}

// On a small screen above a task bar the panel fits on neither side of the bar: it takes the
// side with more room, as tall as that room, so the bar stays uncovered. The title and the
// answers stay whole; what lies between scrolls instead of being squeezed over itself.
TEST_F(FailureDialogControllerFixture, OnASmallScreenThePanelIsCutToTheRoomBesideTheBar)
{
    visible = QRectF(0, 36, 1024, 564);
    struct Case {
        const char* name;
        QRectF bar;
    };
    const Case cases[] = {
        {"grown bar at the bottom", {312, 60, 400, 109}}, {"bar at the top", {312, 440, 400, 109}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar = c.bar;
        auto controller = make();
        FailureDialogContent tall = content(true, true);
        tall.tierHint = QStringLiteral("この 1 時間に何度も上限に達しています。");
        tall.billingDisclaimer = QStringLiteral("料金は Google のページでご確認ください。");
        state().failures().presentFailureDialog(tall);
        FailurePanel* panel = controller->panel();
        ASSERT_NE(panel, nullptr);
        ASSERT_GT(panel->content()->heightForWidth(620), 564 - 109 - 12) << "too short to cut";
        QCoreApplication::processEvents();

        const QRectF frame
            = ScreenGeometry::flipped(QRectF(panel->geometry()), ScreenGeometry::primaryHeight());
        EXPECT_FALSE(frame.intersects(bar)) << testing::PrintToString(frame);
        EXPECT_TRUE(visible.contains(frame)) << testing::PrintToString(frame);
        EXPECT_EQ(frame.height(),
            std::max(visible.bottom() - bar.bottom(), bar.top() - visible.top()) - 12);

        auto* body = panel->findChild<QAbstractScrollArea*>(QStringLiteral("failurePanelBody"));
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->verticalScrollBar()->isVisible());
        EXPECT_GT(body->verticalScrollBar()->maximum(), 0);
        const QRect inside = panel->rect();
        for (const char* name : {"title", "close", "doNotShowAgain"}) {
            auto* widget = panel->findChild<QWidget*>(QLatin1String(name));
            ASSERT_NE(widget, nullptr) << name;
            EXPECT_TRUE(inside.contains(QRect(widget->mapTo(panel, QPoint()), widget->size())))
                << name;
        }
        const auto* view = qobject_cast<FailureDialogView*>(panel->content());
        for (QAbstractButton* answer : view->actionButtons())
            EXPECT_TRUE(inside.contains(QRect(answer->mapTo(panel, QPoint()), answer->size())));
        // The billing block's lines each keep their own height: none is laid over another.
        auto* block = panel->findChild<QWidget*>(QStringLiteral("billingBlock"));
        ASSERT_NE(block, nullptr);
        QList<QRect> lines;
        for (QWidget* child : block->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            lines.append(child->geometry());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            for (qsizetype j = i + 1; j < lines.size(); ++j)
                EXPECT_FALSE(lines[i].intersects(lines[j])) << i << " and " << j;
        }
        state().failures().closeFailureDialog();
    }
}

TEST_F(FailureDialogControllerFixture, ContentAlreadyPublishedShowsAtOnce)
{
    state().failures().presentFailureDialog(content(false));
    auto controller = make();
    ASSERT_NE(controller->panel(), nullptr);
    EXPECT_TRUE(controller->panel()->isVisible());
    EXPECT_TRUE(controller->countdown().isRunning());
}

TEST_F(FailureDialogControllerFixture, EscapeClosesWithoutRetry)
{
    auto controller = make();
    state().failures().presentFailureDialog(content(true));
    QTest::keyClick(controller->panel(), Qt::Key_Escape);
    EXPECT_FALSE(state().failures().failureDialogContent());
    EXPECT_FALSE(controller->panel()->isVisible());
    EXPECT_FALSE(controller->countdown().isRunning());
    EXPECT_TRUE(retries().isEmpty());
}

struct ReturnCase {
    const char* name;
    bool keptRecording;
    QStringList retries;
};

void PrintTo(const ReturnCase& c, std::ostream* out)
{
    *out << c.name;
}

class FailureDialogReturn : public FailureDialogControllerFixture,
                            public ::testing::WithParamInterface<ReturnCase> { };

TEST_P(FailureDialogReturn, ClosesThenRetriesAKeptRecording)
{
    const ReturnCase& c = GetParam();
    auto controller = make();
    state().failures().presentFailureDialog(content(c.keptRecording));
    // From a focused control too: the panel answers before the button's own shortcut,
    // and only once.
    for (QWidget* target : {static_cast<QWidget*>(controller->panel()),
             static_cast<QWidget*>(
                 controller->panel()->findChild<QCheckBox*>(QStringLiteral("doNotShowAgain")))}) {
        retryLog->requests.clear();
        state().failures().presentFailureDialog(content(c.keptRecording));
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_FALSE(state().failures().failureDialogContent());
        EXPECT_EQ(retries(), c.retries);
    }
    state().failures().presentFailureDialog(content(c.keptRecording));
    retryLog->requests.clear();
    QTest::keyClick(controller->panel(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(state().failures().failureDialogContent());
    EXPECT_EQ(retries(), c.retries);
}

INSTANTIATE_TEST_SUITE_P(Contents, FailureDialogReturn,
    ::testing::Values(ReturnCase{"kept recording", true, {recordID + " paste reopen"}},
        ReturnCase{"nothing kept", false, {}}));

class FailureDialogModifiedKeys : public FailureDialogControllerFixture,
                                  public ::testing::WithParamInterface<Qt::KeyboardModifier> { };

TEST_P(FailureDialogModifiedKeys, AreLeftAlone)
{
    auto controller = make();
    state().failures().presentFailureDialog(content(true));
    QKeyEvent returnKey(QEvent::KeyPress, Qt::Key_Return, GetParam());
    QKeyEvent escapeKey(QEvent::KeyPress, Qt::Key_Escape, GetParam());
    EXPECT_FALSE(controller->panel()->handleKey(returnKey));
    EXPECT_FALSE(controller->panel()->handleKey(escapeKey));
    QTest::keyClick(controller->panel(), Qt::Key_Return, GetParam());
    QTest::keyClick(controller->panel(), Qt::Key_Escape, GetParam());
    EXPECT_TRUE(state().failures().failureDialogContent());
    EXPECT_TRUE(retries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Modifiers, FailureDialogModifiedKeys,
    ::testing::Values(Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier));

TEST_F(FailureDialogControllerFixture, OtherKeysAreNotHandled)
{
    FailurePanel panel;
    int runs = 0;
    panel.onReturn = [&] { ++runs; };
    panel.onEscape = [&] { ++runs; };
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    EXPECT_FALSE(panel.handleKey(space));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(panel.handleKey(escape));
    EXPECT_EQ(runs, 1);
}

TEST_F(FailureDialogControllerFixture, NewEscalatedContentRestartsAtFifteen)
{
    auto controller = make();
    state().failures().presentFailureDialog(content(true));
    clock += 2.5;
    controller->countdown().tick();
    ASSERT_EQ(
        shownCountdown(*controller), QStringLiteral("3 秒後にこのウインドウは自動的に閉じます"));

    state().failures().presentFailureDialog(content(true, true));
    EXPECT_EQ(controller->countdown().remainingSeconds(), 15);
    EXPECT_EQ(
        shownCountdown(*controller), QStringLiteral("15 秒後にこのウインドウは自動的に閉じます"));
    clock += 14.2;
    controller->countdown().tick();
    EXPECT_EQ(
        shownCountdown(*controller), QStringLiteral("1 秒後にこのウインドウは自動的に閉じます"));
    EXPECT_TRUE(controller->panel()->isVisible());
}

TEST_F(FailureDialogControllerFixture, ExpiryClosesOnce)
{
    auto controller = make();
    state().failures().presentFailureDialog(content(true));
    QSignalSpy published(&state().failures(), &FailureGuidance::failureDialogContentChanged);
    clock += 5;
    controller->countdown().tick();
    controller->countdown().tick();
    EXPECT_EQ(published.count(), 1);
    EXPECT_FALSE(state().failures().failureDialogContent());
    EXPECT_FALSE(controller->panel()->isVisible());
    EXPECT_TRUE(retries().isEmpty());
}

TEST_F(FailureDialogControllerFixture, ThePanelIsCreatedOnceAndReused)
{
    auto controller = make();
    state().failures().presentFailureDialog(content(true));
    QPointer<FailurePanel> first = controller->panel();
    QPointer<QWidget> firstView = first->content();
    state().failures().closeFailureDialog();
    state().failures().presentFailureDialog(content(false));
    EXPECT_EQ(controller->panel(), first.data());
    EXPECT_NE(first->content(), firstView.data());
    EXPECT_TRUE(QTest::qWaitFor([&] { return firstView.isNull(); }));
}

TEST_F(FailureDialogControllerFixture, TicksItselfWithOneTimer)
{
    auto controller = make(true);
    state().failures().presentFailureDialog(content(false));
    EXPECT_TRUE(controller->isTickPending());
    clock += 1;
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->countdown().remainingSeconds() == 4; }));
    EXPECT_TRUE(controller->isTickPending());
    clock += 4;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state().failures().failureDialogContent(); }, 10000));
    EXPECT_FALSE(controller->isTickPending());
}

TEST_F(FailureDialogControllerFixture, WithoutTheStateNothingShows)
{
    auto controller = make();
    state().failures().presentFailureDialog(content(true));
    rig.destroy();
    controller->present(content(true));
    EXPECT_FALSE(controller->panel()->isVisible());
    EXPECT_FALSE(controller->countdown().isRunning());
}

// ---- Beside the floating bar ----

enum class BarPlace { bottomCentre, atTheTop };

// The bar of the delegate, following the phase, and the controller as the launch wires it.
class FailurePanelBesideTheBar : public ::testing::TestWithParam<BarPlace> {
protected:
    void SetUp() override
    {
        rig.screen->size = QSizeF(QGuiApplication::primaryScreen()->availableGeometry().size());
        rig.makeQuiet(AppStateRig::configWith([](AppConfig& config) {
            if (GetParam() == BarPlace::bottomCentre) {
                config.barPosition = QStringLiteral("bottom_center");
                return;
            }
            // Against the top of the screen, where the bar grows downwards, towards the
            // panel below it.
            const QRectF visible = *ScreenGeometry::mainVisibleFrame();
            config.barPosition = QStringLiteral("remember");
            config.barOrigin = StoredBarOrigin{visible.center().x() - 200, visible.bottom() - 52};
        }));
        delegate.createFloatingPanel(rig.state());
        delegate.observePhase(rig.state());
        controller = std::make_unique<FailureDialogController>(rig.state(),
            delegate.floatingBarFrameProvider(), FailureDialogController::VisibleFrame(),
            std::function<double()>(), false);
        controller->followBarSize(*delegate.floatingPanel());
    }

    // The panel lies beside the bar's frame as it is now, placed by the rule, and the two
    // do not overlap.
    void expectBesideTheBar()
    {
        ASSERT_TRUE(controller->panel() && controller->panel()->isVisible());
        const QRectF bar = delegate.floatingBarFrame();
        const QRectF panel = WindowFrame::frame(*controller->panel());
        EXPECT_FALSE(panel.intersects(bar))
            << "panel " << testing::PrintToString(panel) << ", bar " << testing::PrintToString(bar);
        const QSizeF size(620, controller->panel()->content()->heightForWidth(620));
        EXPECT_EQ(panel,
            FailurePanelPlacement::frame(bar, size, ScreenGeometry::defaultVisibleFrame(bar)));
    }

    AppStateRig rig;
    AppDelegate delegate;
    std::unique_ptr<FailureDialogController> controller;
};

// A failure as a dictation reports it: the panel opens beside the bar, then, in the same
// turn, the bar takes the failure's text of several lines and grows where it stands. A short
// text afterwards shrinks it again. The panel follows each size and never covers the bar.
TEST_P(FailurePanelBesideTheBar, StaysClearOfTheBarAsItGrowsAndShrinks)
{
    DictationSession& dictation = rig.state().dictation();
    dictation.enterPhase(AppPhase::processing(RecordingMode::dictate(), 12));
    ASSERT_TRUE(delegate.floatingPanel()->isVisible());
    const double shortHeight = delegate.floatingBarFrame().height();

    rig.state().failures().presentFailureDialog(content(true));
    dictation.setError(
        GeminiUserErrorMessage::quota(), DictationStatusText::retryHint(), recordID, true);
    ASSERT_GT(delegate.floatingBarFrame().height(), shortHeight + 20) << "several lines";
    {
        SCOPED_TRACE("grown");
        expectBesideTheBar();
    }

    dictation.setStatusHint(std::nullopt);
    dictation.setStatusText(QStringLiteral("⚠ 制限中です"));
    ASSERT_EQ(delegate.floatingBarFrame().height(), shortHeight);
    {
        SCOPED_TRACE("shrunk");
        expectBesideTheBar();
    }
}

INSTANTIATE_TEST_SUITE_P(Places, FailurePanelBesideTheBar,
    ::testing::Values(BarPlace::bottomCentre, BarPlace::atTheTop), [](const auto& info) {
        return std::string(info.param == BarPlace::bottomCentre ? "BottomCentre" : "AtTheTop");
    });

TEST(FailureDialogVisibleFrame, FollowsTheScreenOfTheCentre)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRectF visible = ScreenGeometry::visibleFrame(*screen);
    EXPECT_EQ(ScreenGeometry::defaultVisibleFrame({10, 10, 400, 52}), visible);
    // Off every screen: the main screen's, never the rectangle itself.
    EXPECT_EQ(ScreenGeometry::defaultVisibleFrame({-90000, -90000, 400, 52}), visible);
}

} // namespace
