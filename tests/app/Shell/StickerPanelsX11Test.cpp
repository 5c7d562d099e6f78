// test-labels: x11
#include "Dictation/DictationSession.h"
#include "Shell/AppDelegate.h"
#include "Shell/Shell.h"
#include "State/AppState.h"

#include "support/AppStateRig.h"
#include "support/ChildCases.h"
#include "support/WidgetSnapshot.h"
#include "support/WindowManagerDisplay.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include <X11/Xlib.h>

// The theme stickers beside the floating bar on an X server of its own with a window manager
// (openbox) and no compositing manager: what the screen shows under them. Each case runs in a
// child process on that server (see WindowManagerDisplay).

using namespace vocapel;
using namespace vocapel::test;

namespace {

const char* const childVariable = "VOCAPEL_STICKER_DISPLAY_CHILD";
constexpr int waitMs = 30000;
// The desktop behind the windows: a colour no sticker and no black square has.
const QColor desktop(40, 160, 90);

// ---- The child: the cases themselves ----

// What the screen shows within a sticker's window, told apart by the picture drawn there:
// where the picture is clear, the desktop must show, never black.
struct Underneath {
    int clear = 0;
    int clearShowingBlack = 0;
    int clearShowingDesktop = 0;
    int opaque = 0;
    int opaqueShowingPicture = 0;
};

bool near(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= 40 && std::abs(a.green() - b.green()) <= 40
        && std::abs(a.blue() - b.blue()) <= 40;
}

Underneath underneath(const QWidget& sticker, const QImage& picture)
{
    const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    // Drawn fitted and centred in the 96 × 96 window.
    const QImage fitted
        = picture.scaled(sticker.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
              .convertToFormat(QImage::Format_ARGB32);
    const QPoint offset(
        (sticker.width() - fitted.width()) / 2, (sticker.height() - fitted.height()) / 2);
    Underneath seen;
    const QRect area = sticker.geometry();
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const QPoint onScreen = area.topLeft() + QPoint(x, y);
            if (!screen.rect().contains(onScreen))
                continue;
            const QPoint inPicture = QPoint(x, y) - offset;
            const QColor drawn = fitted.rect().contains(inPicture) ? fitted.pixelColor(inPicture)
                                                                   : QColor(Qt::transparent);
            const QColor pixel = screen.pixelColor(onScreen);
            if (drawn.alpha() >= 250) {
                ++seen.opaque;
                if (near(pixel, drawn))
                    ++seen.opaqueShowingPicture;
                continue;
            }
            // Antialiased edges may go either way; the clear parts must not.
            if (drawn.alpha() >= 64)
                continue;
            ++seen.clear;
            if (std::max({pixel.red(), pixel.green(), pixel.blue()}) < 24)
                ++seen.clearShowingBlack;
            else if (pixel == desktop)
                ++seen.clearShowingDesktop;
        }
    }
    return seen;
}

std::string described(const Underneath& seen)
{
    return "clear parts " + std::to_string(seen.clear) + ", showing black "
        + std::to_string(seen.clearShowingBlack) + ", showing the desktop "
        + std::to_string(seen.clearShowingDesktop) + "; opaque parts " + std::to_string(seen.opaque)
        + ", showing the picture " + std::to_string(seen.opaqueShowingPicture);
}

// The root window painted in the desktop colour, as a desktop's background would be.
void paintDesktop()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr);
    Display* display = x11->display();
    const Window root = DefaultRootWindow(display);
    XSetWindowBackground(display, root,
        (unsigned long)(desktop.red() << 16 | desktop.green() << 8 | desktop.blue()));
    XClearWindow(display, root);
    XSync(display, False);
}

class StickersOnDisplay : public ::testing::Test {
public:
    using Body = std::function<void(StickersOnDisplay&)>;
    explicit StickersOnDisplay(Body body)
        : m_body(std::move(body))
    {
    }

    // The bar over a state with the "paw" theme, following the phase, with the display's own
    // answer whether a compositor runs.
    void launch()
    {
        paintDesktop();
        rig.makeQuiet(AppStateRig::configWith(
            [](AppConfig& config) { config.theme = QStringLiteral("paw"); }));
        delegate = std::make_unique<AppDelegate>();
        delegate->createFloatingPanel(rig.state());
        delegate->observePhase(rig.state());
    }
    QList<QWidget*> stickers() const
    {
        return {delegate->stickerLeftPanel(), delegate->stickerRightPanel()};
    }
    // Waits until both stickers are shown, and until the screen under them shows the picture
    // where it is opaque and the desktop wherever it is clear: no black square.
    void expectNoBlackUnderTheStickers(const char* what)
    {
        SCOPED_TRACE(what);
        for (QWidget* sticker : stickers())
            ASSERT_TRUE(QTest::qWaitForWindowExposed(sticker, waitMs));
        const QString theme = rig.state().config().theme;
        const struct {
            QWidget* panel;
            ThemeAssets::Kind kind;
        } shown[] = {{delegate->stickerLeftPanel(), ThemeAssets::Kind::stickerLeft},
            {delegate->stickerRightPanel(), ThemeAssets::Kind::stickerRight}};
        for (const auto& sticker : shown) {
            SCOPED_TRACE(sticker.panel->objectName().toStdString());
            const QImage picture = rig.state().shell().themeImage(theme, sticker.kind);
            ASSERT_FALSE(picture.isNull());
            Underneath seen;
            const bool asDrawn = QTest::qWaitFor(
                [&] {
                    seen = underneath(*sticker.panel, picture);
                    return seen.clearShowingDesktop == seen.clear
                        && seen.opaqueShowingPicture == seen.opaque;
                },
                5000);
            EXPECT_TRUE(asDrawn) << described(seen);
            EXPECT_EQ(seen.clearShowingBlack, 0) << described(seen);
            // The picture leaves its corners and edges to the desktop.
            EXPECT_GT(seen.clear, 500) << described(seen);
            EXPECT_GT(seen.opaque, 1000) << described(seen);
        }
        saveImageSnapshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(),
            QStringLiteral("stickers-without-compositor-") + QString::fromLatin1(what));
    }

    AppStateRig rig;
    std::unique_ptr<AppDelegate> delegate;

protected:
    void TestBody() override { m_body(*this); }

private:
    Body m_body;
};

const ChildCaseList<StickersOnDisplay>& childCases()
{
    static const ChildCaseList<StickersOnDisplay> cases = {
        {"TheScreenUnderTheStickersHoldsNoBlackSquare",
            [](StickersOnDisplay& t) {
                t.launch();
                ASSERT_FALSE(t.delegate->compositorRunning()) << "the server has no compositor";
                DictationSession& dictation = t.rig.state().dictation();

                dictation.enterPhase(AppPhase::recording(RecordingMode::dictate(), 0));
                t.expectNoBlackUnderTheStickers("dictation");

                // A capture's result, as the screenshot tool shows it.
                dictation.enterPhase(AppPhase::idle());
                for (QWidget* sticker : t.stickers())
                    ASSERT_TRUE(QTest::qWaitFor([&] { return !sticker->isVisible(); }, waitMs));
                dictation.enterPhase(AppPhase::done(t.rig.state().now() + 3));
                dictation.setStatusText(QStringLiteral("✓ コピーしてデスクトップに保存しました"));
                t.expectNoBlackUnderTheStickers("capture");

                // Another theme while the bar shows: the stickers are cut to its pictures.
                t.rig.state().shell().updateTheme(QStringLiteral("pomuri"));
                t.expectNoBlackUnderTheStickers("theme-changed");
            }},
    };
    return cases;
}

[[maybe_unused]] const bool childCasesRegistered
    = registerChildCases<StickersOnDisplay>(childVariable, "StickersOnDisplay", &childCases);

// ---- The parent: the server, the window manager and one child per case ----

class StickerPanelsX11Test : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        display = std::make_unique<WindowManagerDisplay>(QSize(1280, 800));
    }
    static void TearDownTestSuite() { display.reset(); }

    static inline std::unique_ptr<WindowManagerDisplay> display;
};

TEST_P(StickerPanelsX11Test, PassesInAProcessOnAServerWithAWindowManagerAndNoCompositor)
{
    ASSERT_TRUE(display->isReady()) << "Xvfb and openbox did not start";
    const WindowManagerDisplay::ChildRun run
        = display->runChild(childVariable, QStringLiteral("StickersOnDisplay.") + GetParam());
    EXPECT_TRUE(run.passed()) << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, StickerPanelsX11Test,
    ::testing::Values("TheScreenUnderTheStickersHoldsNoBlackSquare"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
