#include "Shell/Screenshot/Annotation/AnnotationHitTest.h"
#include "Shell/Screenshot/Annotation/AnnotationRenderer.h"

#include <cctype>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

struct HitCase {
    const char* name;
    Annotation item;
    QPointF point;
    double scale;
    bool hit;
};

void PrintTo(const HitCase& c, std::ostream* os)
{
    *os << c.name;
}

class AnnotationHit : public ::testing::TestWithParam<HitCase> { };

TEST_P(AnnotationHit, FindsTheMarkUnderThePoint)
{
    const HitCase& c = GetParam();
    const std::optional<qsizetype> found = AnnotationHitTest::index({c.item}, c.point, c.scale);
    EXPECT_EQ(found.has_value(), c.hit) << c.name;
}

const AnnotationColor red = AnnotationColor::red;

INSTANTIATE_TEST_SUITE_P(Cases, AnnotationHit,
    ::testing::Values(HitCase{"rect: 6 px left of the left edge",
                          RectMark{QRectF(100, 100, 50, 50), red, 2}, {94, 120}, 1, true},
        HitCase{"rect: 7 px left misses", RectMark{QRectF(100, 100, 50, 50), red, 2}, {93, 120}, 1,
            false},
        HitCase{"rect: the empty middle", RectMark{QRectF(0, 0, 400, 300), red, 2}, {200, 150}, 1,
            true},
        HitCase{"rect: tolerance in canvas points", RectMark{QRectF(100, 100, 50, 50), red, 2},
            {89, 120}, 2, true},
        HitCase{"rect: a negative scale counts by its size",
            RectMark{QRectF(100, 100, 50, 50), red, 2}, {89, 120}, -2, true},
        HitCase{"rect: half the width beats the base", RectMark{QRectF(100, 100, 50, 50), red, 30},
            {86, 120}, 1, true},
        HitCase{"rect: right edge of the grown box is out",
            RectMark{QRectF(100, 100, 50, 50), red, 2}, {156, 120}, 1, false},
        HitCase{"rect: stored reversed", RectMark{QRectF(150, 150, -50, -50), red, 2}, {120, 120},
            1, true},
        HitCase{"ellipse: centre", EllipseMark{QRectF(0, 0, 100, 50), red, 2}, {50, 25}, 1, true},
        HitCase{"ellipse: corner of its box misses", EllipseMark{QRectF(0, 0, 100, 50), red, 2},
            {-4, -4}, 1, false},
        HitCase{"pen: near the stroke", PenMark{{{0, 0}, {100, 0}}, red, 2}, {50, 6}, 1, true},
        HitCase{
            "pen: beyond the tolerance", PenMark{{{0, 0}, {100, 0}}, red, 2}, {50, 6.5}, 1, false},
        HitCase{"pen: one point", PenMark{{{10, 10}}, red, 2}, {14, 14}, 1, true},
        HitCase{"line: near the segment", LineMark{{0, 0}, {100, 0}, red, 2}, {100, 5}, 1, true},
        HitCase{"line: past its end", LineMark{{0, 0}, {100, 0}, red, 2}, {107, 0}, 1, false},
        HitCase{"arrow: inside the head, outside the tolerance",
            ArrowMark{{0, 0}, {200, 0}, red, 10}, {160, 15}, 1, true},
        HitCase{
            "arrow: beside the shaft", ArrowMark{{0, 0}, {200, 0}, red, 10}, {50, 15}, 1, false},
        HitCase{"text: no tolerance", TextMark{{100, 100}, QStringLiteral("注意"), red, 24},
            {98, 110}, 1, false},
        HitCase{"text: inside its box", TextMark{{100, 100}, QStringLiteral("注意"), red, 24},
            {100, 100}, 1, true},
        HitCase{"mosaic: left and top edges are in", MosaicMark{QRectF(10, 10, 20, 20), 8},
            {10, 10}, 1, true},
        HitCase{
            "mosaic: right edge is out", MosaicMark{QRectF(10, 10, 20, 20), 8}, {30, 15}, 1, false},
        HitCase{
            "fill: bottom edge is out", FillMark{QRectF(10, 10, 20, 20), red}, {15, 30}, 1, false},
        HitCase{"fill: no tolerance", FillMark{QRectF(10, 10, 20, 20), red}, {9, 15}, 1, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        }
        return name;
    });

TEST(AnnotationHitTest, TheLaterOfOverlappingMarksWins)
{
    const QList<Annotation> items{FillMark{QRectF(0, 0, 100, 100), AnnotationColor::blue},
        RectMark{QRectF(50, 50, 100, 100), AnnotationColor::red, 4},
        LineMark{{0, 300}, {10, 300}, AnnotationColor::red, 4}};
    EXPECT_EQ(AnnotationHitTest::index(items, {60, 60}, 1), 1);
    EXPECT_EQ(AnnotationHitTest::index(items, {20, 20}, 1), 0);
    EXPECT_EQ(AnnotationHitTest::index(items, {500, 500}, 1), std::nullopt);
    EXPECT_EQ(AnnotationHitTest::index({}, {0, 0}, 1), std::nullopt);
}

} // namespace
