#include "Views/Updates/UpdateBannerController.h"
#include "Views/Updates/UpdateBannerContentView.h"

#include "Dictation/DictationSession.h"
#include "Failures/FailureGuidance.h"
#include "Shell/Shell.h"
#include "Shell/Updates/UpdateBannerPlacement.h"
#include "Shell/Updates/Updates.h"
#include "State/AppState.h"
#include "Views/Kit/Panels/ClampedPanel.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Text/MumoText.h"
#include "platform/WindowFrame.h"

#include "support/AppStateRig.h"
#include "support/QtPrinters.h"
#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::AppStateRig;

namespace {

const QString clickNow
    = QStringLiteral("新しいバージョン 1.9.0 があります。クリックで入手先を表示");
const QString clickLater
    = QStringLiteral("新しいバージョン 1.9.0 があります。録音が終わったらクリックで入手先を表示");

FailureDialogContent failureContent()
{
    FailureDialogContent value;
    value.cause = QStringLiteral("Gemini の利用上限に達しました");
    value.explanation = QStringLiteral("しばらく待ってからもう一度お試しください");
    return value;
}

// A state, a floating bar and a controller over them, with the bar's phase shown the way
// the phase follower shows it.
class UpdateBannerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.makeQuiet();
        bar = std::make_unique<ClampedPanel>();
        WindowFrame::makeNonActivatingPanel(*bar);
        bar->resize(400, 52);
        WindowFrame::setOrigin(*bar, {100, 100});
        controller = std::make_unique<UpdateBannerController>(
            state(), *bar, [this](const QRectF&) { return visible; });
        settle();
    }
    void TearDown() override
    {
        controller.reset();
        bar.reset();
    }

    AppState& state() { return rig.state(); }

    void found(const QString& version)
    {
        state().updates().reduceUpdateCheck(
            UpdateCheckEvent::foundUpdate(version), rig.clock.now());
    }

    // Shows or hides the bar for `phase` as the phase follower does, then tells the
    // controller.
    void enter(const AppPhase& phase)
    {
        state().dictation().enterPhase(phase);
        bar->setVisible(!phase.is<AppPhase::Idle>());
        controller->barVisibilityChanged(phase);
    }

    // Waits for the refresh the last changes queued, then lets any further queued work run.
    void settle()
    {
        const int before = controller->refreshApplicationCount();
        QTest::qWaitFor([&] { return controller->refreshApplicationCount() > before; });
        QCoreApplication::processEvents();
    }

    bool shown() const { return controller->panel() && controller->panel()->isVisible(); }
    UpdateBannerContentView& view() const { return *controller->contentView(); }
    QString shownText() const { return shown() ? view().content().text : QString(); }

    void click(int x)
    {
        QTest::mouseClick(
            &view(), Qt::LeftButton, {}, QPoint(x, UpdateBannerContentView::height / 2));
    }
    void clickMessage() { click(40); }
    void clickCloseMark() { click(view().width() - UpdateBannerContentView::closeAreaWidth / 2); }

    AppStateRig rig;
    std::unique_ptr<ClampedPanel> bar;
    QRectF visible{0, 0, 1920, 1050};
    std::unique_ptr<UpdateBannerController> controller;
};

} // namespace

// Hidden with the bar; during a recording it asks for a click afterwards and takes none;
// on the result it invites the click; failure content hides it until it is cleared.
TEST_F(UpdateBannerFixture, FollowsTheBarThePhaseAndTheFailurePanel)
{
    found(QStringLiteral("1.9.0"));
    settle();
    EXPECT_EQ(controller->panel(), nullptr);

    struct Step {
        const char* name;
        std::function<void()> change;
        QString text;
        bool clickable;
    };
    const Step steps[] = {
        {"recording", [&] { enter(AppPhase::recording(RecordingMode::dictate(), 1)); }, clickLater,
            false},
        {"processing", [&] { enter(AppPhase::processing(RecordingMode::dictate(), 2)); },
            clickLater, false},
        {"done", [&] { enter(AppPhase::done(9)); }, clickNow, true},
        {"failure content", [&] { state().failures().presentFailureDialog(failureContent()); },
            QString(), false},
        {"failure content cleared", [&] { state().failures().closeFailureDialog(); }, clickNow,
            true},
        {"bar hidden", [&] { enter(AppPhase::idle()); }, QString(), false},
        {"error", [&] { enter(AppPhase::error(9)); }, clickNow, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        settle();
        EXPECT_EQ(shownText(), step.text);
        if (shown()) {
            EXPECT_EQ(view().content().isClickable, step.clickable);
            EXPECT_EQ(view().messageLabel()->text(), step.text);
            EXPECT_EQ(
                view().cursor().shape(), step.clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
}

TEST_F(UpdateBannerFixture, APhaseChangeAndABarMoveInOneTurnGiveOneRefresh)
{
    found(QStringLiteral("1.9.0"));
    enter(AppPhase::recording(RecordingMode::dictate(), 1));
    settle();
    ASSERT_TRUE(shown());
    const int before = controller->refreshApplicationCount();

    enter(AppPhase::done(9));
    WindowFrame::setOrigin(*bar, {300, 200});
    controller->refreshLayout();
    settle();

    EXPECT_EQ(controller->refreshApplicationCount(), before + 1);
    EXPECT_EQ(shownText(), clickNow);
    const QRectF barFrame = WindowFrame::frame(*bar);
    // A window stands on whole pixels.
    EXPECT_EQ(WindowFrame::frame(*controller->panel()).toRect(),
        UpdateBannerPlacement::frame(barFrame, QSizeF(view().naturalSize()), visible).toRect());
}

TEST_F(UpdateBannerFixture, AClosedVersionStaysClosedAndAnotherVersionShowsAgain)
{
    found(QStringLiteral("1.9.0"));
    enter(AppPhase::done(9));
    settle();
    ASSERT_TRUE(shown());

    clickCloseMark();
    EXPECT_EQ(state().updates().dismissedUpdateBannerVersion(), QStringLiteral("1.9.0"));
    settle();
    EXPECT_FALSE(shown());

    // The same version answered again stays closed.
    state().updates().reduceUpdateCheck(UpdateCheckEvent::userRequested(), rig.clock.now());
    found(QStringLiteral("1.9.0"));
    settle();
    EXPECT_FALSE(shown());

    found(QStringLiteral("2.0.0"));
    settle();
    EXPECT_EQ(
        shownText(), QStringLiteral("新しいバージョン 2.0.0 があります。クリックで入手先を表示"));
}

TEST_F(UpdateBannerFixture, AClickWhileBusyDoesNothingButTheCloseMarkWorks)
{
    QSignalSpy requested(&state().updates(), &Updates::updateGuidanceRequested);
    found(QStringLiteral("1.9.0"));
    enter(AppPhase::recording(RecordingMode::dictate(), 1));
    settle();
    ASSERT_TRUE(shown());
    const UpdateCheckState before = state().updates().updateCheck();

    clickMessage();
    EXPECT_EQ(state().updates().updateCheck(), before);
    EXPECT_EQ(requested.count(), 0);
    EXPECT_EQ(state().updates().dismissedUpdateBannerVersion(), std::nullopt);

    clickCloseMark();
    settle();
    EXPECT_FALSE(shown());
    EXPECT_EQ(state().updates().dismissedUpdateBannerVersion(), QStringLiteral("1.9.0"));
}

// A click shows the guidance to the version (its page from the feed), as the words say; it
// starts no check, and the banner stays until it is closed.
TEST_F(UpdateBannerFixture, AClickAsksForTheGuidanceToTheVersion)
{
    QSignalSpy guidance(&state().updates(), &Updates::updateGuidanceRequested);
    QSignalSpy checks(&state().updates(), &Updates::updateCheckRequested);
    const QUrl page(QStringLiteral("https://example.com/releases/1.9.0"));
    state().updates().reduceUpdateCheck(
        UpdateCheckEvent::foundUpdate(QStringLiteral("1.9.0"), page), rig.clock.now());
    enter(AppPhase::done(9));
    settle();
    ASSERT_TRUE(shown());
    // What the click does is read in full, not cut at the bar's width.
    EXPECT_EQ(view().messageLabel()->drawnLines(), QStringList{clickNow});
    const UpdateCheckState before = state().updates().updateCheck();

    clickMessage();
    ASSERT_EQ(guidance.count(), 1);
    EXPECT_EQ(guidance[0][0].toString(), QStringLiteral("1.9.0"));
    EXPECT_EQ(guidance[0][1].toUrl(), page);
    EXPECT_EQ(checks.count(), 0);
    EXPECT_EQ(state().updates().updateCheck(), before);
    EXPECT_EQ(shownText(), clickNow);
}

TEST_F(UpdateBannerFixture, AZoomStepLaysTheShownBannerOutAgain)
{
    found(QStringLiteral("1.9"));
    enter(AppPhase::done(9));
    settle();
    ASSERT_TRUE(shown());
    const double before = WindowFrame::frame(*controller->panel()).width();

    state().shell().applyZoom(1.1, false);
    settle();

    const QFont message = view().messageLabel()->font();
    EXPECT_DOUBLE_EQ(MumoFont::pixelSize(message), 12 * 1.1);
    EXPECT_DOUBLE_EQ(MumoFont::pixelSize(view().closeLabel()->font()), 14);
    const double natural
        = std::ceil(QFontMetricsF(message).horizontalAdvance(view().content().text)) + 60;
    const QRectF frame = WindowFrame::frame(*controller->panel());
    EXPECT_EQ(frame.width(), std::min(natural, 400.0));
    EXPECT_GT(frame.width(), before);
    // Wider than the bar the message would be, it wraps in a taller capsule.
    if (natural <= 400) {
        EXPECT_EQ(frame.height(), 36);
    } else {
        EXPECT_GT(frame.height(), 36);
    }
}

// The message shows whole in the banner: on one line, or wrapped within its width, the
// capsule as high as the lines need; never cut.
void expectWholeMessage(const UpdateBannerContentView& view)
{
    const MumoText& label = *view.messageLabel();
    EXPECT_EQ(label.drawnLines().join(QString()), view.content().text);
    const QRect inView = label.geometry();
    EXPECT_TRUE(view.rect().contains(inView))
        << inView.y() << "+" << inView.height() << " in " << view.rect().height();
    const QFontMetricsF metrics(label.drawnFont());
    const QRectF needed = metrics.boundingRect(QRectF(0, 0, inView.width(), 1e6),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, view.content().text);
    EXPECT_LE(needed.width(), inView.width() + 0.5);
    EXPECT_LE(needed.height(), inView.height() + 0.5);
    EXPECT_DOUBLE_EQ(MumoFont::pixelSize(label.drawnFont()), MumoFont::pixelSize(label.font()))
        << "never shrunk";
}

// Both messages, before and after the recording, at the actual size and larger: the banner
// never grows wider than the bar, and its message shows whole.
TEST_F(UpdateBannerFixture, EveryMessageShowsWhole)
{
    found(QStringLiteral("1.9.0"));
    const struct {
        const char* name;
        AppPhase phase;
        QString text;
    } cases[] = {
        {"recording", AppPhase::recording(RecordingMode::dictate(), 1), clickLater},
        {"result", AppPhase::done(9), clickNow},
    };
    for (const double zoom : {1.0, 1.5}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " zoom " << zoom);
            state().shell().applyZoom(zoom, false);
            enter(c.phase);
            settle();
            ASSERT_TRUE(shown());
            ASSERT_EQ(view().content().text, c.text);
            const QRectF frame = WindowFrame::frame(*controller->panel());
            EXPECT_LE(frame.width(), 400);
            EXPECT_EQ(view().size(), frame.size().toSize());
            expectWholeMessage(view());
            if (zoom == 1.0)
                vocapel::test::saveWidgetSnapshot(
                    *controller->panel(), QStringLiteral("update-banner-") + c.name);
        }
    }
}

// A long version from the feed: the banner stops at the bar's width and the message wraps
// over as many lines as it needs.
TEST_F(UpdateBannerFixture, ALongMessageWrapsWithinTheBarsWidth)
{
    found(QStringLiteral("1.9.0-beta.20261215-<b>build</b>-with-a-long-name"));
    enter(AppPhase::done(9));
    settle();
    ASSERT_TRUE(shown());
    const QRectF frame = WindowFrame::frame(*controller->panel());
    EXPECT_EQ(frame.width(), 400);
    EXPECT_GT(frame.height(), 36);
    expectWholeMessage(view());
    EXPECT_TRUE(view().content().text.contains(QStringLiteral("<b>build</b>")));
    EXPECT_FALSE(
        vocapel::test::saveWidgetSnapshot(*controller->panel(), "update-banner-wrapped").isEmpty());
}

// With the state or the bar gone, a refresh only hides the banner.
TEST_F(UpdateBannerFixture, WithoutTheStateTheBannerHides)
{
    found(QStringLiteral("1.9.0"));
    enter(AppPhase::done(9));
    settle();
    ASSERT_TRUE(shown());
    rig.destroy();
    controller->barVisibilityChanged(AppPhase::done(9));
    settle();
    EXPECT_FALSE(shown());
}

TEST_F(UpdateBannerFixture, WithoutTheBarTheBannerHides)
{
    found(QStringLiteral("1.9.0"));
    enter(AppPhase::done(9));
    settle();
    ASSERT_TRUE(shown());
    bar.reset();
    controller->refreshLayout();
    settle();
    EXPECT_FALSE(shown());
}

TEST(UpdateBannerContentView, TheCapsuleTheDotAndTheCloseMark)
{
    UpdateBannerContentView view(
        {QStringLiteral("新しいバージョン 1.9.0 があります。クリックで入手先を表示"), true}, {},
        {});
    view.resize(view.naturalSize());
    const QImage image = vocapel::test::renderWidget(view);
    const int w = view.width();
    using vocapel::test::colorNear;
    using vocapel::test::pixelAt;
    const QColor capsule(58, 46, 51);
    EXPECT_TRUE(colorNear(pixelAt(image, {20.5, 31.5}), capsule));
    EXPECT_TRUE(colorNear(pixelAt(image, {w - 3.5, 18.5}), capsule));
    EXPECT_TRUE(colorNear(pixelAt(image, {12, 18}), QColor(158, 212, 154)));
    // Outside the half circle ends nothing is drawn.
    EXPECT_EQ(pixelAt(image, {0.5, 0.5}).alpha(), 0);
    EXPECT_EQ(pixelAt(image, {w - 0.5, 35.5}).alpha(), 0);
    // Left of the dot and right of it, the capsule again.
    EXPECT_TRUE(colorNear(pixelAt(image, {5.5, 18.5}), capsule));
    EXPECT_TRUE(colorNear(pixelAt(image, {19.5, 18.5}), capsule));
    // The close mark is drawn in the close area's middle, in its grey.
    EXPECT_GT(vocapel::test::pixelsUnlike(image, QRectF(w - 27, 10, 18, 16), capsule), 0);
    EXPECT_EQ(view.closeLabel()->drawnColor(), QColor(176, 169, 181));
    EXPECT_EQ(view.messageLabel()->drawnColor(), QColor(255, 255, 255));
    EXPECT_EQ(view.naturalSize().height(), 36);
    EXPECT_FALSE(vocapel::test::saveWidgetSnapshot(view, "update-banner").isEmpty());
}
