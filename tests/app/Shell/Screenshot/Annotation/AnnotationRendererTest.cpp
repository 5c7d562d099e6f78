#include "Shell/Screenshot/Annotation/AnnotationRenderer.h"

#include "Shell/Screenshot/Annotation/AnnotationText.h"
#include "Views/Kit/Style/MumoFont.h"
#include "support/ImageComparison.h"
#include "support/WidgetPixels.h"
#include "support/WidgetSnapshot.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

using namespace vocapel;
using namespace vocapel::test;

namespace {

const QColor blue(30, 136, 229, 255);

// An opaque capture stand-in: a soft gradient with a grid, so marks, their edges and
// mosaic cells all show.
QImage capture(int width = 240, int height = 160)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool grid = x % 16 == 0 || y % 16 == 0;
            image.setPixel(x, y,
                grid ? qRgb(90, 90, 100) : qRgb(200 + x % 40, 210 - y % 50, 180 + (x + y) % 60));
        }
    }
    return image;
}

// Whether every pixel at least `margin` pixels away from `box` is as in the base.
::testing::AssertionResult unchangedOutside(
    const QImage& base, const QImage& rendered, const QRectF& box, double margin)
{
    const QRectF near = box.adjusted(-margin, -margin, margin, margin);
    const QImage expected = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage actual = rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (near.intersects(QRectF(x, y, 1, 1)))
                continue;
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " changed";
        }
    }
    return ::testing::AssertionSuccess();
}

// The desktop's font for one case, put back when the case ends.
class DesktopFont {
public:
    explicit DesktopFont(const QString& family, const QString& style)
        : m_saved(QGuiApplication::font())
    {
        if (family.isEmpty())
            return;
        QFont font = m_saved;
        font.setFamilies({family});
        font.setStyleName(style);
        QGuiApplication::setFont(font);
    }
    ~DesktopFont() { QGuiApplication::setFont(m_saved); }

private:
    QFont m_saved;
};

// The ink in the columns from `left` up to `right`: the darkness of every pixel summed, in
// whole black pixels.
double inkIn(const QImage& image, int left, int right)
{
    double ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x)
            ink += (255 - qGray(image.pixel(x, y))) / 255.0;
    }
    return ink;
}

struct MarkCase {
    const char* name;
    Annotation mark;
};

// Every kind drawn once; arrows at most 8 px wide keep their round tail inside the margin.
const QList<MarkCase>& marks()
{
    static const QList<MarkCase> all{
        {"pen",
            PenMark{
                {{20, 30}, {60, 50}, {90, 40}, {130, 90}, {150, 70}}, AnnotationColor::rose, 8}},
        {"arrow", ArrowMark{{30, 130}, {200, 40}, AnnotationColor::red, 8}},
        {"arrow-thin", ArrowMark{{40, 40}, {180, 60}, AnnotationColor::green, 1}},
        {"arrow-short", ArrowMark{{100, 80}, {120, 80}, AnnotationColor::orange, 6}},
        {"line", LineMark{{20, 20}, {220, 140}, AnnotationColor::yellow, 10}},
        {"rect", RectMark{QRectF(180, 120, -140, -90), AnnotationColor::blue, 6}},
        {"ellipse", EllipseMark{QRectF(50, 30, 150, 100), AnnotationColor::black, 5}},
        {"fill", FillMark{QRectF(60.5, 40.25, 90, 50), AnnotationColor::white}},
    };
    return all;
}

TEST(AnnotationRendererTest, WithoutMarksTheBaseComesBackItself)
{
    const QImage base = capture();
    EXPECT_EQ(AnnotationRenderer::render(base, {}).cacheKey(), base.cacheKey());
}

TEST(AnnotationRendererTest, FillInteriorIsExactlyItsColour)
{
    const QImage base = capture();
    const QImage out = AnnotationRenderer::render(
        base, {FillMark{QRectF(20.5, 30.5, 60, 40), AnnotationColor::blue}});
    saveImageSnapshot(out, QStringLiteral("annotation-fill-interior"));
    EXPECT_EQ(out.pixelColor(50, 50), blue);
    EXPECT_EQ(out.pixelColor(21, 31), blue);
    EXPECT_EQ(out.pixelColor(79, 69), blue);
    EXPECT_EQ(out.pixelColor(81, 71), base.pixelColor(81, 71));
    EXPECT_EQ(out.format(), QImage::Format_ARGB32_Premultiplied);
}

TEST(AnnotationRendererTest, NothingChangesOutsideAMarksBounds)
{
    const QImage base = capture();
    for (const MarkCase& c : marks()) {
        const QImage out = AnnotationRenderer::render(base, {c.mark});
        EXPECT_TRUE(unchangedOutside(base, out, AnnotationRenderer::bounds(c.mark), 3)) << c.name;
        EXPECT_FALSE(unchangedOutside(base, out, QRectF(), 0)) << c.name << " drew nothing";
    }
}

TEST(AnnotationRendererTest, MarksMatchTheirReferenceImages)
{
    const QImage base = capture();
    saveImageSnapshot(base, QStringLiteral("annotation-base"));
    for (const MarkCase& c : marks()) {
        const QImage out = AnnotationRenderer::render(base, {c.mark});
        const QString name = QStringLiteral("annotation-") + QLatin1String(c.name);
        saveImageSnapshot(out, name);
        EXPECT_TRUE(imagesMatch(out, annotationReference(name), name, 24, 40)) << c.name;
    }
}

TEST(AnnotationRendererTest, MarksDrawInOrderAndAMosaicPixelatesOnlyWhatCameBefore)
{
    const QImage base = capture();
    const Annotation fill = FillMark{QRectF(10, 10, 20, 20), AnnotationColor::blue};
    const Annotation mosaic = MosaicMark{QRectF(0, 0, 60, 60), 12};

    const QImage averaged = AnnotationRenderer::render(base, {fill, mosaic});
    saveImageSnapshot(averaged, QStringLiteral("annotation-fill-then-mosaic"));
    // The cell 0..11 holds a corner of the fill and base pixels: one mixed colour.
    EXPECT_NE(averaged.pixelColor(11, 11), blue);
    EXPECT_EQ(averaged.pixelColor(11, 11), averaged.pixelColor(0, 0));
    // The cell 12..23 lies wholly in the fill.
    EXPECT_EQ(averaged.pixelColor(15, 15), blue);

    const QImage crisp = AnnotationRenderer::render(base, {mosaic, fill});
    saveImageSnapshot(crisp, QStringLiteral("annotation-mosaic-then-fill"));
    EXPECT_EQ(crisp.pixelColor(11, 11), blue);
    EXPECT_EQ(crisp.pixelColor(10, 10), blue);
    EXPECT_NE(crisp.pixelColor(9, 9), blue);
    EXPECT_EQ(crisp.pixelColor(9, 9), crisp.pixelColor(0, 0));

    // Later marks cover earlier ones.
    const Annotation white = FillMark{QRectF(20, 20, 20, 20), AnnotationColor::white};
    EXPECT_EQ(
        AnnotationRenderer::render(base, {fill, white}).pixelColor(25, 25), QColor(Qt::white));
    EXPECT_EQ(AnnotationRenderer::render(base, {white, fill}).pixelColor(25, 25), blue);
}

TEST(AnnotationRendererTest, MarksThatDrawNothingLeaveThePixels)
{
    const QImage base = capture();
    const QList<Annotation> nothing{
        TextMark{{10, 10}, QString(), AnnotationColor::red, 24},
        TextMark{{10, 10}, QStringLiteral("見えない"), AnnotationColor::red, 0},
        ArrowMark{{50, 50}, {50, 50}, AnnotationColor::red, 6},
        ArrowMark{{50, 50}, {150, 50}, AnnotationColor::red, 0},
        PenMark{{{40, 40}}, AnnotationColor::red, 10},
        PenMark{{{40, 40}, {80, 80}}, AnnotationColor::red, 0},
        MosaicMark{QRectF(10, 10, 50, 50), 0.4},
        MosaicMark{QRectF(500, 500, 50, 50), 8},
    };
    for (const Annotation& mark : nothing) {
        const QImage out = AnnotationRenderer::render(base, {mark});
        EXPECT_TRUE(unchangedOutside(base, out, QRectF(), 0));
    }
    // A base without pixels takes no marks.
    EXPECT_TRUE(AnnotationRenderer::render(QImage(), {marks().first().mark}).isNull());
}

TEST(AnnotationRendererTest, TextInksOnlyItsBounds)
{
    QImage base(360, 120, QImage::Format_ARGB32_Premultiplied);
    base.fill(QColor(70, 80, 90));
    struct Case {
        const char* name;
        TextMark mark;
    };
    for (const Case& c : {
             Case{"japanese",
                 TextMark{
                     {12, 10}, QStringLiteral("注意：ここを確認"), AnnotationColor::yellow, 36}},
             Case{"mixed",
                 TextMark{
                     {20, 64}, QStringLiteral("Vocapel 音声 gjpq"), AnnotationColor::rose, 30.5}},
             Case{"small",
                 TextMark{{300, 100}, QStringLiteral("小さい"), AnnotationColor::white, 8}},
         }) {
        const QImage out = AnnotationRenderer::render(base, {c.mark});
        saveImageSnapshot(out, QStringLiteral("annotation-text-") + QLatin1String(c.name));
        const QRectF box = AnnotationRenderer::bounds(c.mark);
        EXPECT_EQ(box.topLeft(), c.mark.origin) << c.name;
        EXPECT_GT(pixelsUnlike(out, box, QColor(70, 80, 90)), box.width() * box.height() / 20)
            << c.name;
        EXPECT_TRUE(unchangedOutside(base, out, box, 3)) << c.name;
        // The glyphs are filled in the colour and outlined in translucent white.
        const QColor ink = rgb(c.mark.color).cgColor();
        bool inked = false;
        for (int y = int(box.top()); y < int(box.bottom()) && !inked; ++y) {
            for (int x = int(box.left()); x < int(box.right()) && !inked; ++x)
                inked = colorNear(out.pixelColor(x, y), ink, 2);
        }
        EXPECT_TRUE(inked) << c.name;
    }
    const TextMark longer{{0, 0}, QStringLiteral("ああああ"), AnnotationColor::red, 20};
    const TextMark shorter{{0, 0}, QStringLiteral("ああ"), AnnotationColor::red, 20};
    EXPECT_GT(AnnotationRenderer::bounds(longer).width(),
        AnnotationRenderer::bounds(shorter).width() * 1.5);
    EXPECT_NEAR(
        AnnotationRenderer::bounds(TextMark{{0, 0}, QStringLiteral("あ"), AnnotationColor::red, 40})
            .height(),
        2
            * AnnotationRenderer::bounds(
                TextMark{{0, 0}, QStringLiteral("あ"), AnnotationColor::red, 20})
                  .height(),
        0.01);
}

TEST(AnnotationRendererTest, TextKeepsTheWeightItWasTypedIn)
{
    // The system font has a bold face for every glyph here. A desktop font setting that
    // names its "Regular" style leaves every glyph to the regular face, which the font engine
    // emboldens while typing, as it does for a Japanese font that has no bold face.
    struct Case {
        const char* name;
        QString family;
        QString style;
    };
    for (const Case& c : {
             Case{"system font", QString(), QString()},
             Case{"regular style named", QStringLiteral("Noto Sans CJK JP"),
                 QStringLiteral("Regular")},
         }) {
        const DesktopFont desktop(c.family, c.style);
        const QString japanese = QStringLiteral("日本語テキスト");
        const TextMark mark{{4, 4}, japanese + QStringLiteral(" ABC"), AnnotationColor::black, 24};
        QImage base(260, 40, QImage::Format_ARGB32_Premultiplied);
        base.fill(Qt::white);
        const QImage committed = AnnotationRenderer::render(base, {mark});
        saveImageSnapshot(
            committed, QStringLiteral("annotation-text-weight-") + QLatin1String(c.name));

        // The text as the field shows it while typing (its font is the bold system font of
        // 24 pixels, the mark's size). The mark's white outline adds nothing on white.
        const auto typed = [&](QFont::Weight weight) {
            QImage image = base.copy();
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setFont(MumoFont::system(24, weight));
            painter.setPen(Qt::black);
            painter.drawText(QPointF(4, 4 + 24), mark.string);
            return image;
        };
        const QImage bold = typed(QFont::Bold);
        const QImage regular = typed(QFont::Normal);
        const QFontMetricsF metrics(MumoFont::system(24, QFont::Bold));
        const int split = 4 + int(metrics.horizontalAdvance(japanese + QLatin1Char(' ')));
        for (const auto& [part, left, right] : {
                 std::tuple{"japanese", 0, split},
                 std::tuple{"latin", split, base.width()},
             }) {
            const double ink = inkIn(committed, left, right);
            // Within a tenth: the field draws hinted glyphs, the mark their outlines.
            EXPECT_NEAR(ink / inkIn(bold, left, right), 1, 0.1) << c.name << " " << part;
            EXPECT_GT(ink, 1.2 * inkIn(regular, left, right)) << c.name << " " << part;
        }
    }
}

} // namespace
