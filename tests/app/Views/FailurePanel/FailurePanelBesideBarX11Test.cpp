// test-labels: x11
#include "Views/FailurePanel/FailureDialogController.h"
#include "Views/FailurePanel/FailurePanel.h"

#include "Dictation/DictationSession.h"
#include "Failures/FailureGuidance.h"
#include "Failures/OutcomeRecorder.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/Gemini/GeminiHTTPErrorResponse.h"
#include "Shell/AppDelegate.h"
#include "State/AppState.h"
#include "platform/ScreenGeometry.h"

#include "support/AppStateRig.h"
#include "support/ChildCases.h"
#include "support/GeminiBodies.h"
#include "support/WidgetSnapshot.h"
#include "support/WindowManagerDisplay.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include <X11/Xlib.h>

// The failure panel and the floating bar on a 1920 × 1080 X server of their own with a
// window manager (openbox): a Gemini quota failure opens the panel and gives the bar a text
// of several lines; what the server shows of the two windows must never overlap, with the bar
// at the bottom or at the top of the screen, in the light and the dark appearance. The screen
// is saved for a person to look at. Each case runs in a child process on that server (see
// WindowManagerDisplay).

using namespace vocapel;
using namespace vocapel::test;

namespace {

const char* const childVariable = "VOCAPEL_FAILURE_PANEL_DISPLAY_CHILD";
constexpr int waitMs = 30000;
const QString recordID = QStringLiteral("2026-12-14T10:00:00.000");

// ---- The child: the cases themselves ----

// Where the window lies on the server (y down), once it is mapped.
std::optional<QRect> onServer(const QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return std::nullopt;
    XSync(display, False);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window.winId(), &attributes)
        || attributes.map_state != IsViewable)
        return std::nullopt;
    int x = 0;
    int y = 0;
    Window child = 0;
    XTranslateCoordinates(
        display, window.winId(), DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return QRect(x, y, attributes.width, attributes.height);
}

std::string described(const std::optional<QRect>& rect)
{
    if (!rect)
        return "unmapped";
    return QStringLiteral("%1x%2+%3+%4")
        .arg(rect->width())
        .arg(rect->height())
        .arg(rect->x())
        .arg(rect->y())
        .toStdString();
}

enum class Place { bottomCentre, atTheTop };

// The delegate's bar following the phase and the failure panel's controller, wired as the
// launch wires them, over a state of fakes.
class FailurePanelOnDisplay : public ::testing::Test {
public:
    using Body = std::function<void(FailurePanelOnDisplay&)>;
    explicit FailurePanelOnDisplay(Body body)
        : m_body(std::move(body))
    {
    }

    void launch(Place place, const QString& appearance)
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        rig.screen->size = QSizeF(available.size());
        rig.makeQuiet(AppStateRig::configWith([&](AppConfig& config) {
            config.appearance = appearance;
            if (place == Place::bottomCentre) {
                config.barPosition = QStringLiteral("bottom_center");
                return;
            }
            // Against the top of the free area, where the bar grows downwards.
            const QRectF visible = *ScreenGeometry::mainVisibleFrame();
            config.barPosition = QStringLiteral("remember");
            config.barOrigin = StoredBarOrigin{visible.center().x() - 200, visible.bottom() - 52};
        }));
        delegate = std::make_unique<AppDelegate>();
        delegate->createFloatingPanel(rig.state());
        delegate->observePhase(rig.state());
        // The countdown stays where it starts: the panel waits for the test.
        controller = std::make_unique<FailureDialogController>(rig.state(),
            delegate->floatingBarFrameProvider(), FailureDialogController::VisibleFrame(),
            std::function<double()>(), false);
        controller->followBarSize(*delegate->floatingPanel());
    }

    // A dictation's Gemini request ran into the free tier's daily quota, with the recording
    // kept: the panel and the bar's long text arrive in the same turn.
    void failWithQuota()
    {
        AppState& state = rig.state();
        const OutcomeRecorder recorder(
            state.failures(), state, OutcomeRecorder::Options::dictation(ModelProvider::gemini));
        const GeminiError quota = GeminiError::response(GeminiHTTPErrorResponse::parse(429,
            QString::fromUtf8(GeminiBodies::rateLimit(
                QStringLiteral("GenerateRequestsPerDayPerProjectPerModel-FreeTier"),
                QStringLiteral("20s")))));
        recorder.recordFailure(TranscriptionFailure::of(std::make_exception_ptr(quota)), recordID);
    }

    QWidget& bar() const { return *delegate->floatingPanel(); }
    QWidget* panel() const { return controller->panel(); }

    // Both windows are where the program put them on the server, and they do not overlap.
    void expectApartOnServer(const char* what)
    {
        SCOPED_TRACE(what);
        ASSERT_NE(panel(), nullptr);
        std::optional<QRect> shownBar;
        std::optional<QRect> shownPanel;
        const bool settled = QTest::qWaitFor(
            [&] {
                shownBar = onServer(bar());
                shownPanel = onServer(*panel());
                return shownBar == bar().geometry() && shownPanel == panel()->geometry();
            },
            waitMs);
        EXPECT_TRUE(settled) << "bar " << described(shownBar) << " of "
                             << described(bar().geometry()) << ", panel " << described(shownPanel)
                             << " of " << described(panel()->geometry());
        ASSERT_TRUE(shownBar && shownPanel);
        EXPECT_FALSE(shownBar->intersects(*shownPanel))
            << "bar " << described(shownBar) << ", panel " << described(shownPanel);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_TRUE(available.contains(*shownPanel)) << described(shownPanel);
        EXPECT_TRUE(available.contains(*shownBar)) << described(shownBar);
    }

    void saveScreen(const QString& name)
    {
        QCoreApplication::processEvents();
        const QSize size = QGuiApplication::primaryScreen()->size();
        saveImageSnapshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
            QStringLiteral("failure-panel-%1x%2-%3")
                .arg(size.width())
                .arg(size.height())
                .arg(name));
    }

    AppStateRig rig;
    std::unique_ptr<AppDelegate> delegate;
    std::unique_ptr<FailureDialogController> controller;

protected:
    void TestBody() override { m_body(*this); }

private:
    Body m_body;
};

FailurePanelOnDisplay::Body growAndShrink(Place place, const QString& appearance)
{
    return [place, appearance](FailurePanelOnDisplay& t) {
        const QString name = (place == Place::bottomCentre ? QStringLiteral("bottom-centre-")
                                                           : QStringLiteral("at-the-top-"))
            + appearance;
        t.launch(place, appearance);
        DictationSession& dictation = t.rig.state().dictation();
        dictation.enterPhase(AppPhase::processing(RecordingMode::dictate(), 12));
        ASSERT_TRUE(QTest::qWaitFor([&] { return onServer(t.bar()).has_value(); }, waitMs));
        const int shortHeight = t.bar().height();

        t.failWithQuota();
        ASSERT_TRUE(t.rig.state().failures().failureDialogContent());
        ASSERT_GT(t.bar().height(), shortHeight + 20) << "a text of several lines";
        t.expectApartOnServer("grown");
        t.saveScreen(name);

        dictation.setStatusHint(std::nullopt);
        dictation.setStatusText(QStringLiteral("⚠ 制限中です"));
        ASSERT_EQ(t.bar().height(), shortHeight);
        t.expectApartOnServer("shrunk");
    };
}

const ChildCaseList<FailurePanelOnDisplay>& childCases()
{
    static const ChildCaseList<FailurePanelOnDisplay> cases = {
        {"BottomCentreLight", growAndShrink(Place::bottomCentre, QStringLiteral("light"))},
        {"BottomCentreDark", growAndShrink(Place::bottomCentre, QStringLiteral("dark"))},
        {"AtTheTopLight", growAndShrink(Place::atTheTop, QStringLiteral("light"))},
        {"AtTheTopDark", growAndShrink(Place::atTheTop, QStringLiteral("dark"))},
    };
    return cases;
}

[[maybe_unused]] const bool childCasesRegistered = registerChildCases<FailurePanelOnDisplay>(
    childVariable, "FailurePanelOnDisplay", &childCases);

// ---- The parent: the server, the window manager and one child per case ----

class FailurePanelX11Test : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        display = std::make_unique<WindowManagerDisplay>(QSize(1920, 1080));
    }
    static void TearDownTestSuite() { display.reset(); }

    static inline std::unique_ptr<WindowManagerDisplay> display;
};

TEST_P(FailurePanelX11Test, PassesInAProcessOnAServerWithAWindowManager)
{
    ASSERT_TRUE(display->isReady()) << "Xvfb and openbox did not start";
    const WindowManagerDisplay::ChildRun run
        = display->runChild(childVariable, QStringLiteral("FailurePanelOnDisplay.") + GetParam());
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, FailurePanelX11Test,
    ::testing::Values("BottomCentreLight", "BottomCentreDark", "AtTheTopLight", "AtTheTopDark"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
