#include "Views/Kit/Controls/MumoButton.h"
#include "Views/Kit/Controls/MumoLinkButton.h"
#include "Views/Kit/Controls/MumoWarningActionButton.h"
#include "Views/Kit/Controls/RadioMark.h"
#include "Views/Kit/Panels/MumoCard.h"
#include "Views/Kit/Panels/MumoWarningBanner.h"
#include "Views/Kit/Panels/ThemedSurface.h"
#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoFont.h"
#include "Views/Kit/Style/WindowAppearance.h"
#include "Views/Kit/Text/MumoText.h"

#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>

using namespace vocapel;
using vocapel::test::Backdrop;
using vocapel::test::blend;
using vocapel::test::colorNear;
using vocapel::test::pixelAt;
using vocapel::test::renderWidget;

namespace {

const QColor white(255, 255, 255);
// Stands in for a theme picture behind translucent surfaces.
const QColor picture(0, 0, 255);

const char* nameOf(AppearanceMode mode)
{
    return mode == AppearanceMode::dark ? "dark" : "light";
}

QColor rgb(const MumoRGB& value)
{
    return value.cgColor();
}

void hover(QWidget& widget)
{
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&widget, &event);
}

// A backdrop holding one component at a fixed place.
template <typename W> W* place(Backdrop& backdrop, W* widget, QRect geometry)
{
    widget->setParent(&backdrop);
    widget->setGeometry(geometry);
    return widget;
}

// ---- Cards and surfaces ----

struct CardCase {
    AppearanceMode appearance;
    MumoRGB surface;
    MumoRGB border;
};

void PrintTo(const CardCase& c, std::ostream* out)
{
    *out << nameOf(c.appearance);
}

class CardLook : public ::testing::TestWithParam<CardCase> { };

// At two device pixels per point the inner half of the 1-point border is exactly the
// outermost device pixel of a straight edge; inside it is the surface.
TEST_P(CardLook, SurfaceInsideAndBorderOnTheOutermostDevicePixel)
{
    const CardCase& c = GetParam();
    Backdrop backdrop(picture);
    backdrop.resize(200, 120);
    WindowAppearance::apply(backdrop, c.appearance);
    auto* card = place(backdrop, new MumoCard, QRect(10, 10, 180, 100));

    const QImage image = renderWidget(backdrop, 2.0);
    const int midY = 2 * 60;
    EXPECT_TRUE(colorNear(test::devicePixel(image, 2 * 10, midY), rgb(c.border), 0));
    EXPECT_TRUE(colorNear(test::devicePixel(image, 2 * 190 - 1, midY), rgb(c.border), 0));
    EXPECT_TRUE(colorNear(test::devicePixel(image, 2 * 100, 2 * 10), rgb(c.border), 0));
    EXPECT_TRUE(colorNear(test::devicePixel(image, 2 * 10 + 1, midY), rgb(c.surface), 0));
    EXPECT_TRUE(colorNear(test::devicePixel(image, 2 * 100, midY), rgb(c.surface), 0));
    // Outside the card the backdrop shows: the border's outer half is cut away.
    EXPECT_TRUE(colorNear(test::devicePixel(image, 2 * 10 - 1, midY), picture, 0));
    // The rounded corner lets the backdrop through at the very corner.
    EXPECT_TRUE(colorNear(test::devicePixel(image, 2 * 10, 2 * 10), picture, 40));
    EXPECT_EQ(card->contentLayout()->contentsMargins(), QMargins(14, 14, 14, 14));
}

INSTANTIATE_TEST_SUITE_P(Appearances, CardLook,
    ::testing::Values(CardCase{AppearanceMode::light, {255, 255, 255}, {236, 228, 218}},
        CardCase{AppearanceMode::dark, {42, 38, 36}, {61, 55, 51}}));

struct SurfaceCase {
    AppearanceMode appearance;
    bool themeActive;
    double opacity;
};

void PrintTo(const SurfaceCase& c, std::ostream* out)
{
    *out << nameOf(c.appearance) << (c.themeActive ? " with theme" : " without theme");
}

class SurfaceOpacity : public ::testing::TestWithParam<SurfaceCase> { };

// With a theme picture the surface lets 40 % of it through; without one it is opaque.
TEST_P(SurfaceOpacity, ThemedSurfaceAndCardBlendOnlyWhileAThemeShows)
{
    const SurfaceCase& c = GetParam();
    Backdrop backdrop(picture);
    backdrop.resize(300, 100);
    WindowAppearance::apply(backdrop, c.appearance);
    MumoEnvironment::setThemeActive(backdrop, c.themeActive);
    place(backdrop, new ThemedSurface, QRect(0, 0, 100, 100));
    place(backdrop, new MumoCard, QRect(150, 0, 100, 100));

    const QImage image = renderWidget(backdrop);
    const QColor surface
        = c.appearance == AppearanceMode::dark ? QColor(42, 38, 36) : QColor(255, 255, 255);
    const QColor expected = blend(surface, picture, c.opacity);
    EXPECT_TRUE(colorNear(pixelAt(image, {50, 50}), expected));
    EXPECT_TRUE(colorNear(pixelAt(image, {200, 50}), expected));
}

INSTANTIATE_TEST_SUITE_P(Themes, SurfaceOpacity,
    ::testing::Values(SurfaceCase{AppearanceMode::light, true, 0.6},
        SurfaceCase{AppearanceMode::dark, true, 0.6},
        SurfaceCase{AppearanceMode::light, false, 1.0},
        SurfaceCase{AppearanceMode::dark, false, 1.0}));

TEST(SectionCard, TitleGrowsWithTheZoomWhilePaddingAndRadiusStay)
{
    for (const double scale : {1.0, 2.0}) {
        QWidget window;
        MumoEnvironment::setFontScale(window, scale);
        MumoCard* section = mumoSection(QStringLiteral("音声入力"), new QLabel("内容"), &window);
        auto* title = section->findChild<MumoText*>(QStringLiteral("sectionTitle"));
        ASSERT_NE(title, nullptr);
        EXPECT_NEAR(MumoFont::pixelSize(title->font()), 18 * scale, 1e-6);
        EXPECT_EQ(title->font().weight(), QFont::Bold);
        EXPECT_EQ(title->drawnColor(), QColor(51, 48, 44));
        EXPECT_EQ(section->contentLayout()->contentsMargins(), QMargins(14, 14, 14, 14));
        // Title, the 12 points below it, the content.
        ASSERT_EQ(section->contentLayout()->count(), 3);
        EXPECT_EQ(section->contentLayout()->itemAt(1)->spacerItem()->sizeHint().height(), 12);
        delete section;
    }
}

// ---- Buttons ----

class Buttons : public ::testing::Test {
protected:
    void SetUp() override
    {
        backdrop.resize(300, 100);
        WindowAppearance::apply(backdrop, AppearanceMode::light);
    }

    Backdrop backdrop{white};
};

// The accent fill drops to 75 % while pressed; the label stays opaque white.
TEST_F(Buttons, AccentFillFadesWhilePressedButTheLabelDoesNot)
{
    auto* button = place(backdrop, new MumoButton(QStringLiteral("保存"), AccentButtonStyle{13, 6}),
        QRect(10, 10, 120, 40));
    const QColor accent(232, 120, 90);
    // Left padding, mid height: fill only.
    const QPointF fillPoint(10 + 4, 30);

    EXPECT_TRUE(colorNear(pixelAt(renderWidget(backdrop), fillPoint), accent, 0));
    button->setDown(true);
    const QImage pressed = renderWidget(backdrop);
    EXPECT_TRUE(colorNear(pixelAt(pressed, fillPoint), blend(accent, white, 0.75)));
    // Some label pixels are still pure white over the faded fill.
    EXPECT_GT(test::pixelsUnlike(pressed, QRectF(button->geometry()).adjusted(13, 6, -13, -6),
                  blend(accent, white, 0.75)),
        0);
    bool opaqueLabel = false;
    const QRect label = button->geometry().adjusted(13, 6, -13, -6);
    for (int y = label.top(); y <= label.bottom() && !opaqueLabel; ++y)
        for (int x = label.left(); x <= label.right() && !opaqueLabel; ++x)
            opaqueLabel = colorNear(pixelAt(pressed, {double(x), double(y)}), white, 2);
    EXPECT_TRUE(opaqueLabel);
}

// The secondary button is surface with a border, soft accent under the pointer, and
// fades as a whole while pressed.
TEST_F(Buttons, SecondaryHoversSoftAndFadesWholeWhilePressed)
{
    Backdrop blue(picture);
    blue.resize(200, 80);
    WindowAppearance::apply(blue, AppearanceMode::light);
    auto* button = place(blue, new MumoButton(QStringLiteral("試聴"), SecondaryButtonStyle{13, 6}),
        QRect(10, 10, 120, 40));
    const QPointF fillPoint(10 + 4, 30);

    EXPECT_TRUE(colorNear(pixelAt(renderWidget(blue), fillPoint), white, 0));
    EXPECT_TRUE(colorNear(pixelAt(renderWidget(blue, 2.0), {10, 30}), QColor(236, 228, 218), 0));
    hover(*button);
    EXPECT_TRUE(button->isHovered());
    EXPECT_TRUE(colorNear(pixelAt(renderWidget(blue), fillPoint), QColor(252, 238, 232), 0));
    button->setDown(true);
    EXPECT_TRUE(colorNear(
        pixelAt(renderWidget(blue), fillPoint), blend(QColor(252, 238, 232), picture, 0.75)));
}

// A crisp shadow one point under the label: the only pixels darker than the accent.
TEST_F(Buttons, AccentLabelCastsTheOutlineShadow)
{
    auto* button
        = place(backdrop, new MumoButton(QStringLiteral("保存する"), AccentButtonStyle{13, 6}),
            QRect(10, 10, 120, 40));
    const QImage image = renderWidget(backdrop, 2.0);
    const QColor shadow = blend(QColor(120, 40, 20), QColor(232, 120, 90), 0.45);
    const QRect label = button->geometry().adjusted(13, 6, -13, -6);
    int darker = 0;
    int shadowLike = 0;
    for (int y = label.top() * 2; y < label.bottom() * 2; ++y) {
        for (int x = label.left() * 2; x < label.right() * 2; ++x) {
            const QColor pixel = test::devicePixel(image, x, y);
            darker += pixel.red() + pixel.green() + pixel.blue() < 232 + 120 + 90 - 30 ? 1 : 0;
            shadowLike += colorNear(pixel, shadow, 6) ? 1 : 0;
        }
    }
    EXPECT_GT(darker, 10);
    EXPECT_GT(shadowLike, 5);
}

// Long labels take more lines instead of being cut; the warning action never wraps.
TEST_F(Buttons, LongTitlesWrapExceptTheWarningAction)
{
    const QString title = QStringLiteral("直近のエラーとログを作者に送って調べてもらう");
    for (MumoButton* button : {new MumoButton(title, AccentButtonStyle{13, 6}),
             new MumoButton(title, SecondaryButtonStyle{13, 6})}) {
        const int oneLine = button->sizeHint().height();
        EXPECT_TRUE(button->hasHeightForWidth());
        EXPECT_GT(button->heightForWidth(120), oneLine + 10);
        EXPECT_EQ(button->heightForWidth(button->sizeHint().width()), oneLine);
        EXPECT_LT(button->minimumSizeHint().width(), 120);
        delete button;
    }
    MumoWarningActionButton action(title, [] {});
    EXPECT_FALSE(action.hasHeightForWidth());
    EXPECT_EQ(action.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    EXPECT_EQ(action.minimumSizeHint(), action.sizeHint());
    EXPECT_GT(action.sizeHint().width(), QFontMetrics(action.font()).horizontalAdvance(title));
}

TEST(ButtonFonts, LabelsAreSemiboldAndZoomed)
{
    QWidget window;
    MumoEnvironment::setFontScale(window, 1.5);
    MumoButton accent(QStringLiteral("保存"), AccentButtonStyle{}, &window);
    MumoButton secondary(QStringLiteral("保存"), SecondaryButtonStyle{}, &window);
    for (const MumoButton* button : {&accent, &secondary}) {
        EXPECT_NEAR(MumoFont::pixelSize(button->font()), 19.5, 1e-6);
        EXPECT_EQ(button->font().weight(), QFont::DemiBold);
    }
}

// ---- Text ----

struct ShrinkCase {
    int width;
    double factor;
    bool cut;
};

void PrintTo(const ShrinkCase& c, std::ostream* out)
{
    *out << c.width << "% wide";
}

class TextShrink : public ::testing::TestWithParam<ShrinkCase> { };

// A line too wide shrinks down to its minimum scale and is then cut with "…"; it never
// takes a second line.
TEST_P(TextShrink, ShrinksToTheMinimumScaleThenCuts)
{
    const ShrinkCase& c = GetParam();
    MumoText text(QStringLiteral("とても長いページの題名になっています"));
    text.setFont(MumoFont::system(13));
    text.setMinimumScaleFactor(0.75);
    const int natural = text.sizeHint().width();
    text.resize(int(natural * c.width / 100.0), text.sizeHint().height());
    EXPECT_NEAR(MumoFont::pixelSize(text.drawnFont()), 13 * c.factor, 0.15);
    const QStringList lines = text.drawnLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines.first().endsWith(QChar(0x2026)), c.cut);
    EXPECT_EQ(text.minimumSizeHint().width(), 0);
}

INSTANTIATE_TEST_SUITE_P(Widths, TextShrink,
    ::testing::Values(ShrinkCase{120, 1.0, false}, ShrinkCase{100, 1.0, false},
        ShrinkCase{85, 0.85, false}, ShrinkCase{60, 0.75, true}));

// Shrunk glyphs round to whole pixels and may come out a little wider than the scale says:
// a line that fits at its minimum scale is drawn whole at every width down to that scale.
TEST(TextShrinkFit, ALineThatFitsAtTheMinimumScaleIsNeverCut)
{
    QFont keys = MumoFont::system(24);
    keys.setFamilies(QFontDatabase::systemFont(QFontDatabase::FixedFont).families());
    keys.setStyleHint(QFont::Monospace);
    for (const QString& line : {QStringLiteral("Alt+Super+4"), QStringLiteral("Shift+Super+Space"),
             QStringLiteral("とても長いページの題名になっています")}) {
        for (const QFont& font : {keys, MumoFont::system(26), MumoFont::system(13)}) {
            MumoText text(line);
            text.setFont(font);
            text.setMinimumScaleFactor(0.5);
            const int natural = text.sizeHint().width();
            QFont least = font;
            least.setPointSizeF(font.pointSizeF() * 0.5);
            const int fitsAtLeast = int(std::ceil(QFontMetricsF(least).horizontalAdvance(line)));
            for (int width = fitsAtLeast; width <= natural; ++width) {
                text.resize(width, text.sizeHint().height());
                const QString drawn = text.drawnLines().constFirst();
                ASSERT_FALSE(drawn.endsWith(QChar(0x2026)))
                    << line.toStdString() << " at " << MumoFont::pixelSize(font) << " px, " << width
                    << " of " << natural << " wide";
            }
        }
    }
}

// ---- Radio mark ----

TEST(RadioMarkLook, GreyRingAloneOrAccentRingWithDot)
{
    Backdrop backdrop(white);
    backdrop.resize(40, 20);
    WindowAppearance::apply(backdrop, AppearanceMode::light);
    auto* off = place(backdrop, new RadioMark(false), QRect(0, 0, 16, 16));
    place(backdrop, new RadioMark(true), QRect(20, 0, 16, 16));
    EXPECT_EQ(off->size(), QSize(16, 16));
    const QImage image = renderWidget(backdrop, 2.0);
    // Ring: the middle of its 1.5-point line on the left edge.
    EXPECT_TRUE(colorNear(pixelAt(image, {0.75, 8}), QColor(117, 110, 103), 30));
    EXPECT_TRUE(colorNear(pixelAt(image, {20.75, 8}), QColor(232, 120, 90), 30));
    // Centre: empty, or the accent dot.
    EXPECT_TRUE(colorNear(pixelAt(image, {8, 8}), white, 0));
    EXPECT_TRUE(colorNear(pixelAt(image, {28, 8}), QColor(232, 120, 90), 0));
    EXPECT_TRUE(colorNear(pixelAt(image, {28 + 3, 8}), QColor(232, 120, 90), 0));
    // Between the dot (radius 4) and the ring.
    EXPECT_TRUE(colorNear(pixelAt(image, {28 + 5.5, 8}), white, 0));
}

// ---- Link button ----

// Receives what QDesktopServices would hand to the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

struct LinkCase {
    const char* name;
    bool destination;
    bool action;
    bool visible;
    int opens;
    int actions;
};

void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << c.name;
}

class LinkButtonTarget : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override { QDesktopServices::setUrlHandler("https", &urls, "open"); }
    void TearDown() override { QDesktopServices::unsetUrlHandler("https"); }

    UrlRecorder urls;
};

// A destination wins over an action; with neither nothing is shown or done.
TEST_P(LinkButtonTarget, OpensTheDestinationElseRunsTheAction)
{
    const LinkCase& c = GetParam();
    int actions = 0;
    QWidget window;
    auto* link = new MumoLinkButton(QStringLiteral("発行はこちら"),
        c.destination ? std::optional<QUrl>(QUrl("https://example.com/key")) : std::nullopt,
        c.action ? std::function<void()>([&actions] { ++actions; }) : std::function<void()>(),
        &window);
    window.show();
    EXPECT_EQ(link->isVisible(), c.visible) << c.name;
    if (c.visible)
        QTest::mouseClick(link, Qt::LeftButton);
    else
        link->click();
    EXPECT_EQ(urls.opened.size(), c.opens) << c.name;
    EXPECT_EQ(actions, c.actions) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Targets, LinkButtonTarget,
    ::testing::Values(LinkCase{"both", true, true, true, 1, 0},
        LinkCase{"destination", true, false, true, 1, 0},
        LinkCase{"action", false, true, true, 0, 1},
        LinkCase{"neither", false, false, false, 0, 0}));

TEST(LinkButtonState, DisabledDoesNothingAndLooksDimmed)
{
    int actions = 0;
    Backdrop backdrop(white);
    backdrop.resize(200, 60);
    WindowAppearance::apply(backdrop, AppearanceMode::light);
    auto* link = place(backdrop,
        new MumoLinkButton(QStringLiteral("送信中…"), std::nullopt, [&actions] { ++actions; }),
        QRect(10, 10, 150, 30));
    backdrop.show();
    hover(*link);
    const QColor hovered = pixelAt(renderWidget(backdrop), {14, 25});
    EXPECT_TRUE(colorNear(hovered, QColor(252, 238, 232), 0));
    link->setEnabled(false);
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_EQ(actions, 0);
    EXPECT_FALSE(colorNear(pixelAt(renderWidget(backdrop), {14, 25}), hovered, 0));
}

// ---- Warning banner ----

TEST(WarningBanner, WhiteSemiboldTextOnWarningRedBelowTenPoints)
{
    Backdrop backdrop(white);
    MumoEnvironment::setFontScale(backdrop, 1.25);
    backdrop.resize(320, 120);
    WindowAppearance::apply(backdrop, AppearanceMode::dark);
    auto* banner = new MumoWarningBanner(&backdrop);
    auto* message = new MumoText(QStringLiteral("アクセシビリティの許可がありません"));
    banner->contentLayout()->addWidget(message);
    auto* action = new MumoWarningActionButton(QStringLiteral("設定を開く"), [] {});
    banner->contentLayout()->addWidget(action);
    banner->setGeometry(0, 0, 320, banner->sizeHint().height());

    EXPECT_NEAR(MumoFont::pixelSize(message->font()), 15, 1e-6);
    EXPECT_EQ(message->font().weight(), QFont::DemiBold);
    EXPECT_EQ(message->drawnColor(), QColor(255, 255, 255));
    EXPECT_EQ(banner->contentLayout()->spacing(), 7);
    EXPECT_EQ(banner->contentLayout()->contentsMargins(), QMargins(12, 22, 12, 12));
    EXPECT_EQ(action->font(), message->font());

    const QImage image = renderWidget(backdrop);
    EXPECT_TRUE(colorNear(pixelAt(image, {160, 5}), white, 0));
    EXPECT_TRUE(colorNear(pixelAt(image, {4, 30}), QColor(200, 67, 43), 0));
    // The action: dark surface behind warning-red (dark) text.
    const QRect actionBox = action->geometry();
    EXPECT_TRUE(colorNear(pixelAt(image, actionBox.topLeft() + QPointF(3, actionBox.height() / 2)),
        QColor(42, 38, 36), 0));
}

// ---- A look at the kit ----

QWidget* gallery(AppearanceMode appearance)
{
    auto* window = new Backdrop(
        appearance == AppearanceMode::dark ? QColor(30, 27, 25) : QColor(250, 247, 243));
    WindowAppearance::apply(*window, appearance);
    window->setFont(MumoFont::scaled(*window, 13));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);

    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->setSpacing(10);
    auto* note
        = new MumoText(QStringLiteral("録音は右上のボタンか Shift+Super+Space で始まります。"));
    note->setFont(MumoFont::scaled(*note, 12));
    note->setColorToken(&Color::mumoSub);
    note->setWrapping(true);
    bodyLayout->addWidget(note);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new MumoButton(QStringLiteral("保存"), AccentButtonStyle{13, 6}));
    buttons->addWidget(new MumoButton(QStringLiteral("試聴"), SecondaryButtonStyle{13, 6}));
    buttons->addWidget(new MumoLinkButton(
        QStringLiteral("発行はこちら"), QUrl(QStringLiteral("https://example.com"))));
    buttons->addStretch();
    bodyLayout->addLayout(buttons);
    auto* radios = new QHBoxLayout;
    radios->setSpacing(6);
    radios->addWidget(new RadioMark(true));
    radios->addWidget(new MumoText(QStringLiteral("テーマなし")));
    radios->addWidget(new RadioMark(false));
    radios->addWidget(new MumoText(QStringLiteral("桜")));
    radios->addStretch();
    bodyLayout->addLayout(radios);
    auto* wrapped
        = new MumoButton(QStringLiteral("とても長いボタンの題名は切られずに次の行へ折り返されます"),
            AccentButtonStyle{13, 6});
    // Beside another button there is too little room for one line.
    auto* crowded = new QHBoxLayout;
    crowded->addWidget(wrapped);
    crowded->addWidget(new MumoButton(QStringLiteral("キャンセル"), SecondaryButtonStyle{13, 6}));
    bodyLayout->addLayout(crowded);
    layout->addWidget(mumoSection(QStringLiteral("音声入力の設定"), body));

    auto* banner = new MumoWarningBanner;
    banner->contentLayout()->addWidget(
        new MumoText(QStringLiteral("⚠ ログイン時に起動がオフです。ホットキーが使えません。")));
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(new MumoWarningActionButton(QStringLiteral("オンにする"), [] {}));
    banner->contentLayout()->addLayout(actions);
    layout->addWidget(banner);
    layout->addStretch();
    window->resize(460, 420);
    return window;
}

TEST(SharedComponentsSnapshot, LightAndDarkGallery)
{
    for (const auto& [appearance, name] : {std::pair{AppearanceMode::light, "components-light"},
             std::pair{AppearanceMode::dark, "components-dark"}}) {
        std::unique_ptr<QWidget> window(gallery(appearance));
        window->show();
        EXPECT_FALSE(test::saveWidgetSnapshot(*window, QString::fromLatin1(name)).isEmpty());
    }
}

} // namespace

#include "SharedComponentsTest.moc"
