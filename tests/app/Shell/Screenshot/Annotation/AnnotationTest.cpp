#include "Shell/Screenshot/Annotation/Annotation.h"

#include <cctype>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

TEST(AnnotationColorTest, RawValuesAreTheNamesInOrderAndUnknownTextIsNoColour)
{
    const QList<AnnotationColor> all = allCases<AnnotationColor>();
    const QStringList names{QStringLiteral("rose"), QStringLiteral("red"), QStringLiteral("orange"),
        QStringLiteral("yellow"), QStringLiteral("green"), QStringLiteral("blue"),
        QStringLiteral("white"), QStringLiteral("black")};
    ASSERT_EQ(all.size(), names.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        EXPECT_EQ(toString(all[i]), names[i]);
        EXPECT_EQ(fromString<AnnotationColor>(names[i]), all[i]);
    }
    EXPECT_EQ(fromString<AnnotationColor>(u"Blue"), std::nullopt);
    EXPECT_EQ(fromString<AnnotationColor>(u"purple"), std::nullopt);
    EXPECT_EQ(fromString<AnnotationColor>(u""), std::nullopt);
}

TEST(AnnotationColorTest, EachColourHasItsFixedBytes)
{
    EXPECT_EQ(rgb(AnnotationColor::rose), (MumoRGB{240, 53, 110}));
    EXPECT_EQ(rgb(AnnotationColor::yellow), (MumoRGB{253, 216, 53}));
    EXPECT_EQ(rgb(AnnotationColor::blue), (MumoRGB{30, 136, 229}));
    EXPECT_EQ(rgb(AnnotationColor::black), (MumoRGB{17, 17, 17}));
    EXPECT_EQ(rgb(AnnotationColor::blue).cgColor(), QColor(30, 136, 229, 255));
}

TEST(AnnotationEqualityTest, ComparesEveryFieldExactly)
{
    const Annotation pen = PenMark{{{1, 2}, {3, 4}}, AnnotationColor::red, 5};
    EXPECT_TRUE(pen == Annotation(PenMark{{{1, 2}, {3, 4}}, AnnotationColor::red, 5}));
    // QPointF's own comparison would call these equal.
    EXPECT_FALSE(pen == Annotation(PenMark{{{1, 2}, {3.001, 4}}, AnnotationColor::red, 5}));
    EXPECT_FALSE(pen == Annotation(PenMark{{{1, 2}, {3, 4 + 1e-12}}, AnnotationColor::red, 5}));
    EXPECT_FALSE(pen == Annotation(PenMark{{{1, 2}}, AnnotationColor::red, 5}));
    EXPECT_FALSE(pen == Annotation(PenMark{{{1, 2}, {3, 4}}, AnnotationColor::blue, 5}));
    // The same fields under another kind are another mark.
    EXPECT_FALSE(Annotation(LineMark{{0, 0}, {1, 1}, AnnotationColor::red, 2})
        == Annotation(ArrowMark{{0, 0}, {1, 1}, AnnotationColor::red, 2}));
    EXPECT_FALSE(Annotation(RectMark{QRectF(0, 0, 10, 10), AnnotationColor::red, 2})
        == Annotation(RectMark{QRectF(0, 0, 10, 10.000001), AnnotationColor::red, 2}));
    EXPECT_FALSE(Annotation(MosaicMark{QRectF(0, 0, 10, 10), 12})
        == Annotation(MosaicMark{QRectF(0, 0, 10, 10), 12.0000001}));
}

TEST(AnnotationEqualityTest, TextComparesAsReadNotByCodeUnits)
{
    const auto text = [](const QString& s) {
        return Annotation(TextMark{{1, 1}, s, AnnotationColor::white, 24});
    };
    // "が" precomposed and as か + combining voiced mark.
    EXPECT_TRUE(text(QStringLiteral("\u304C")) == text(QStringLiteral("\u304B\u3099")));
    EXPECT_FALSE(text(QStringLiteral("メモ")) == text(QStringLiteral(" メモ")));
}

TEST(AnnotationTranslateTest, MovesPointsAndKeepsEverythingElse)
{
    const QPointF by(5, -2);
    const Annotation text
        = TextMark{{10, 10}, QStringLiteral(" 注意 "), AnnotationColor::green, 30};
    EXPECT_TRUE(text.translated(by)
        == Annotation(TextMark{{15, 8}, QStringLiteral(" 注意 "), AnnotationColor::green, 30}));
    EXPECT_TRUE(Annotation(PenMark{{{0, 0}, {1, 1}}, AnnotationColor::red, 3}).translated(by)
        == Annotation(PenMark{{{5, -2}, {6, -1}}, AnnotationColor::red, 3}));
    EXPECT_TRUE(Annotation(ArrowMark{{0, 0}, {10, 0}, AnnotationColor::red, 4}).translated(by)
        == Annotation(ArrowMark{{5, -2}, {15, -2}, AnnotationColor::red, 4}));
    EXPECT_TRUE(Annotation(MosaicMark{QRectF(1, 1, 4, 4), 8}).translated(by)
        == Annotation(MosaicMark{QRectF(6, -1, 4, 4), 8}));
}

struct ResizeCase {
    const char* name;
    Annotation before;
    QRectF from;
    QRectF to;
    Annotation after;
};

void PrintTo(const ResizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnnotationResize : public ::testing::TestWithParam<ResizeCase> { };

TEST_P(AnnotationResize, FitsTheMarkIntoTheNewBox)
{
    const ResizeCase& c = GetParam();
    const Annotation result = c.before.resized(c.from, c.to);
    EXPECT_TRUE(result == c.after) << c.name;
}

const QString note = QStringLiteral("メモ");

INSTANTIATE_TEST_SUITE_P(Cases, AnnotationResize,
    ::testing::Values(
        ResizeCase{"rect narrower than 4 becomes 4 wide",
            RectMark{QRectF(10, 10, 20, 20), AnnotationColor::red, 3}, QRectF(10, 10, 20, 20),
            QRectF(10, 10, 1, 30), RectMark{QRectF(10, 10, 4, 30), AnnotationColor::red, 3}},
        ResizeCase{"boxes are normalised", FillMark{QRectF(0, 0, 10, 10), AnnotationColor::black},
            QRectF(10, 10, -10, -10), QRectF(30, 40, -20, -20),
            FillMark{QRectF(10, 20, 20, 20), AnnotationColor::black}},
        ResizeCase{"mosaic keeps its block", MosaicMark{QRectF(0, 0, 10, 10), 12},
            QRectF(0, 0, 10, 10), QRectF(5, 5, 2, 50), MosaicMark{QRectF(5, 5, 4, 50), 12}},
        ResizeCase{"text scales with the height", TextMark{{0, 0}, note, AnnotationColor::red, 10},
            QRectF(0, 0, 40, 20), QRectF(0, 0, 80, 40),
            TextMark{{0, 0}, note, AnnotationColor::red, 20}},
        ResizeCase{"text size is raised to 8", TextMark{{0, 0}, note, AnnotationColor::red, 10},
            QRectF(0, 0, 40, 20), QRectF(0, 0, 40, 8),
            TextMark{{0, 0}, note, AnnotationColor::red, 8}},
        ResizeCase{"text of a flat box keeps its size and moves its origin",
            TextMark{{5, 5}, note, AnnotationColor::red, 12}, QRectF(0, 5, 10, 0),
            QRectF(20, 30, 10, 10), TextMark{{25, 30}, note, AnnotationColor::red, 12}},
        ResizeCase{"pen in a box of width 0 goes to the new left edge",
            PenMark{{{3, 0}, {3, 10}}, AnnotationColor::red, 2}, QRectF(3, 0, 0, 10),
            QRectF(50, 0, 20, 20), PenMark{{{50, 0}, {50, 20}}, AnnotationColor::red, 2}},
        ResizeCase{"pen points are mapped", PenMark{{{0, 0}, {10, 10}}, AnnotationColor::red, 2},
            QRectF(0, 0, 10, 10), QRectF(0, 0, 20, 40),
            PenMark{{{0, 0}, {20, 40}}, AnnotationColor::red, 2}},
        ResizeCase{"line: the tip moves when it moves further",
            LineMark{{0, 0}, {10, 10}, AnnotationColor::red, 2}, QRectF(0, 0, 10, 10),
            QRectF(0, 0, 30, 30), LineMark{{0, 0}, {30, 30}, AnnotationColor::red, 2}},
        ResizeCase{"arrow: the tail moves when it moves further",
            ArrowMark{{0, 0}, {10, 10}, AnnotationColor::red, 2}, QRectF(0, 0, 10, 10),
            QRectF(-20, -20, 30, 30), ArrowMark{{-20, -20}, {10, 10}, AnnotationColor::red, 2}},
        ResizeCase{"arrow: on a tie the tip moves",
            ArrowMark{{0, 0}, {10, 0}, AnnotationColor::red, 2}, QRectF(0, -5, 10, 10),
            QRectF(0, 5, 10, 10), ArrowMark{{0, 0}, {10, 10}, AnnotationColor::red, 2}}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

} // namespace
