#include "Shell/Shell.h"
#include "Views/Kit/Panels/ZoomRoot.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/WindowAppearance.h"

#include "support/AppStateRig.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

// ---- Tokens ----

struct TokenCase {
    const char* name;
    MumoColorToken token;
    MumoRGB light;
    MumoRGB dark;
};

void PrintTo(const TokenCase& c, std::ostream* out)
{
    *out << c.name;
}

class DesignTokenValues : public ::testing::TestWithParam<TokenCase> { };

// The table is the look: a token that drifts by one byte is a visible fault.
TEST_P(DesignTokenValues, ResolveToTheirLightAndDarkBytes)
{
    const TokenCase& c = GetParam();
    QWidget window;
    WindowAppearance::apply(window, AppearanceMode::light);
    EXPECT_EQ(c.token.color(window), c.light.cgColor()) << c.name;
    WindowAppearance::apply(window, AppearanceMode::dark);
    EXPECT_EQ(c.token.color(window), c.dark.cgColor()) << c.name;
    EXPECT_EQ(c.token.color(window).alpha(), 255);
}

INSTANTIATE_TEST_SUITE_P(Table, DesignTokenValues,
    ::testing::Values(TokenCase{"background", Color::mumoBackground, {250, 247, 243}, {30, 27, 25}},
        TokenCase{"surface", Color::mumoSurface, {255, 255, 255}, {42, 38, 36}},
        TokenCase{"border", Color::mumoBorder, {236, 228, 218}, {61, 55, 51}},
        TokenCase{"text", Color::mumoText, {51, 48, 44}, {241, 236, 230}},
        TokenCase{"sub", Color::mumoSub, {117, 110, 103}, {179, 171, 163}},
        TokenCase{"accent", Color::mumoAccent, {232, 120, 90}, {231, 115, 84}},
        TokenCase{"accentText", Color::mumoAccentText, {196, 80, 46}, {240, 149, 111}},
        TokenCase{"accentSoft", Color::mumoAccentSoft, {252, 238, 232}, {63, 44, 37}},
        TokenCase{"buttonOutline", Color::mumoButtonOutline, {120, 40, 20}, {232, 165, 143}},
        TokenCase{"onAccent", Color::mumoOnAccent, {255, 255, 255}, {255, 255, 255}},
        TokenCase{"warning", Color::mumoWarning, {200, 67, 43}, {200, 67, 43}},
        TokenCase{"warningText", Color::mumoWarningText, {200, 67, 43}, {240, 112, 90}},
        TokenCase{"successGreen", Color::mumoSuccessGreen, {46, 122, 56}, {124, 201, 138}}));

TEST(DesignTokens, FixedColoursKeepTheirBytes)
{
    EXPECT_EQ(Color::mumoHotkeyAvailabilityError, (MumoRGB{217, 79, 54}));
    EXPECT_EQ(FloatingBarPalette::background, (MumoRGB{58, 46, 51}));
    EXPECT_EQ(FloatingBarPalette::coral, (MumoRGB{255, 143, 122}));
    EXPECT_EQ(FloatingBarPalette::blue, (MumoRGB{143, 184, 255}));
    EXPECT_EQ(FloatingBarPalette::green, (MumoRGB{158, 212, 154}));
    EXPECT_EQ(FloatingBarPalette::gray, (MumoRGB{176, 169, 181}));
    EXPECT_EQ(FloatingBarPalette::white, (MumoRGB{255, 255, 255}));
    EXPECT_EQ((MumoRGB{1, 2, 3}).cgColor(), QColor(1, 2, 3, 255));
}

// A widget deep inside a window follows that window's setting; a window without one
// follows the desktop, whose darkness shows in the application palette.
TEST(DesignTokens, FollowTheWindowsAppearanceElseTheDesktops)
{
    QWidget window;
    auto* inner = new QWidget(new QWidget(&window));
    WindowAppearance::apply(window, AppearanceMode::dark);
    EXPECT_EQ(Color::mumoText.color(*inner), QColor(241, 236, 230));
    WindowAppearance::apply(window, AppearanceMode::system);

    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(35, 35, 35));
    QApplication::setPalette(dark);
    EXPECT_EQ(Color::mumoText.color(*inner), QColor(241, 236, 230));
    QPalette light = original;
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    QApplication::setPalette(light);
    EXPECT_EQ(Color::mumoText.color(*inner), QColor(51, 48, 44));
    QApplication::setPalette(original);
}

// ---- Environment ----

TEST(DesignEnvironment, NearestAncestorDecidesTheThemeFlagAndForeground)
{
    QWidget window;
    auto* middle = new QWidget(&window);
    auto* leaf = new QWidget(middle);
    EXPECT_FALSE(MumoEnvironment::themeActive(*leaf));
    EXPECT_EQ(MumoEnvironment::foreground(*leaf), Color::mumoText);

    MumoEnvironment::setThemeActive(window, true);
    MumoEnvironment::setForeground(window, Color::mumoSub);
    EXPECT_TRUE(MumoEnvironment::themeActive(*leaf));
    EXPECT_EQ(MumoEnvironment::foreground(*leaf), Color::mumoSub);

    MumoEnvironment::setThemeActive(*middle, false);
    MumoEnvironment::setForeground(*middle, Color::mumoOnAccent);
    EXPECT_FALSE(MumoEnvironment::themeActive(*leaf));
    EXPECT_TRUE(MumoEnvironment::themeActive(window));
    EXPECT_EQ(MumoEnvironment::foreground(*leaf), Color::mumoOnAccent);
}

// ---- Fonts ----

struct FontCase {
    double points;
    double scale;
    double pixels;
};

void PrintTo(const FontCase& c, std::ostream* out)
{
    *out << c.points << "pt x" << c.scale;
}

class DesignFontSize : public ::testing::TestWithParam<FontCase> { };

// A design point is one logical pixel at any screen resolution, and zoomed sizes keep
// their fractions.
TEST_P(DesignFontSize, ScaledPointsAreLogicalPixels)
{
    const FontCase& c = GetParam();
    QWidget window;
    MumoEnvironment::setFontScale(window, c.scale);
    QWidget inside(&window);
    EXPECT_NEAR(MumoFont::pixelSize(MumoFont::scaled(inside, c.points)), c.pixels, 1e-6);
    EXPECT_NEAR(MumoFont::pixelSize(MumoFont::system(c.points)), c.points, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Sizes, DesignFontSize,
    ::testing::Values(FontCase{13, 1.0, 13}, FontCase{13, 1.25, 16.25}, FontCase{18, 2.0, 36},
        FontCase{12, 0.85, 10.2}));

// The zoom of a widget is its nearest ancestor's (itself included); a widget outside every
// zoomed one is at the design size.
TEST(DesignFonts, AWidgetTakesTheZoomOfItsNearestAncestor)
{
    QWidget window;
    QWidget panel(&window);
    QWidget label(&panel);
    QWidget alone;
    EXPECT_DOUBLE_EQ(MumoEnvironment::fontScale(label), 1.0);
    MumoEnvironment::setFontScale(window, 1.5);
    EXPECT_DOUBLE_EQ(MumoEnvironment::fontScale(label), 1.5);
    MumoEnvironment::setFontScale(panel, 0.9);
    EXPECT_DOUBLE_EQ(MumoEnvironment::fontScale(label), 0.9);
    EXPECT_DOUBLE_EQ(MumoEnvironment::fontScale(window), 1.5);
    EXPECT_DOUBLE_EQ(MumoEnvironment::fontScale(alone), 1.0);
    EXPECT_NEAR(MumoFont::pixelSize(MumoFont::scaled(alone, 13)), 13, 1e-6);
}

TEST(DesignFonts, FixedFontsIgnoreTheZoom)
{
    EXPECT_NEAR(MumoFont::pixelSize(MumoFont::screenshotOverlayCaptionNSFont()), 12, 1e-6);
    EXPECT_EQ(MumoFont::screenshotOverlayCaptionNSFont().weight(), QFont::Normal);
    EXPECT_NEAR(MumoFont::pixelSize(MumoFont::screenshotOverlaySubtitleNSFont()), 15, 1e-6);
    EXPECT_EQ(MumoFont::screenshotOverlaySubtitleNSFont().weight(), QFont::DemiBold);
    EXPECT_NEAR(MumoFont::pixelSize(MumoFont::screenshotEditorTextNSFont()), 24, 1e-6);
    EXPECT_EQ(MumoFont::screenshotEditorTextNSFont().weight(), QFont::Bold);
}

// ---- Zoom root ----

class ZoomRootTest : public ::testing::Test {
protected:
    AppState& state() { return rig.state(); }
    void zoom(double scale) { state().shell().applyZoom(scale, false); }

    test::AppStateRig rig;
    int built = 0;
};

TEST_F(ZoomRootTest, GivesTheBaseFontAndRebuildsOnlyWhenTheScaleChanges)
{
    rig.makeQuiet();
    QList<double> buildScales;
    ZoomRoot root(state(), [&](QWidget* parent) {
        ++built;
        // Built inside the root, so its fonts take the root's zoom while they are built.
        buildScales.append(MumoEnvironment::fontScale(*parent));
        return new QLabel(QStringLiteral("本文"), parent);
    });
    ASSERT_EQ(built, 1);
    QPointer<QWidget> first = root.content();
    EXPECT_NEAR(MumoFont::pixelSize(root.font()), 13, 1e-6);
    // Texts without a font of their own take the root's.
    EXPECT_NEAR(MumoFont::pixelSize(first->font()), 13, 1e-6);

    zoom(1.25);
    EXPECT_EQ(built, 2);
    QWidget* second = root.content();
    EXPECT_NE(second, first.data());
    EXPECT_TRUE(first.isNull() || first->isHidden());
    EXPECT_NEAR(MumoFont::pixelSize(second->font()), 16.25, 1e-6);
    EXPECT_NEAR(MumoFont::pixelSize(MumoFont::scaled(*second, 12)), 15, 1e-6);
    EXPECT_EQ(buildScales, (QList<double>{1.0, 1.25}));

    zoom(1.25);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(root.content(), second);
}

// A zoom button lives inside the content it rebuilds: the old content must survive the
// click that replaced it.
TEST_F(ZoomRootTest, OldContentOutlivesTheEventThatReplacedIt)
{
    rig.makeQuiet();
    ZoomRoot root(state(), [](QWidget* parent) { return new QWidget(parent); });
    QPointer<QWidget> old = root.content();
    zoom(1.5);
    EXPECT_FALSE(old.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
}

} // namespace
