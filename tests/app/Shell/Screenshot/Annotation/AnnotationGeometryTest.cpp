#include "Shell/Screenshot/Annotation/AnnotationGeometry.h"
#include "Shell/Screenshot/Annotation/AnnotationRenderer.h"
#include "Shell/Screenshot/Annotation/ArrowGeometry.h"
#include "Shell/Screenshot/Annotation/EditorTransform.h"
#include "Shell/Screenshot/Annotation/EditorZoom.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vocapel;

namespace {

void expectPoints(const QList<QPointF>& actual, const QList<QPointF>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), 1e-9) << "point " << i;
    }
}

TEST(ArrowGeometryTest, LongArrowHasATaperedShaftAndAHead)
{
    expectPoints(ArrowGeometry::polygon({0, 0}, {100, 0}, 4),
        {{0, 1}, {80, 3.2}, {80, 8}, {100, 0}, {80, -8}, {80, -3.2}, {0, -1}});
    // The outline follows the direction: pointing down, the normal is -x.
    expectPoints(ArrowGeometry::polygon({0, 0}, {0, 100}, 4),
        {{-1, 0}, {-3.2, 80}, {-8, 80}, {0, 100}, {8, 80}, {3.2, 80}, {1, 0}});
}

TEST(ArrowGeometryTest, ThinArrowKeepsATailHalfWidthOfAtLeastHalfAPixel)
{
    const QList<QPointF> outline = ArrowGeometry::polygon({0, 0}, {100, 0}, 1);
    ASSERT_EQ(outline.size(), 7);
    EXPECT_DOUBLE_EQ(outline[0].y(), 0.5);
    EXPECT_DOUBLE_EQ(outline[6].y(), -0.5);
}

TEST(ArrowGeometryTest, ShortArrowIsATriangleWithItsBaseAtTheTail)
{
    expectPoints(ArrowGeometry::polygon({0, 0}, {10, 0}, 4), {{0, 8}, {10, 0}, {0, -8}});
    // Exactly 5w long is no longer short.
    EXPECT_EQ(ArrowGeometry::polygon({0, 0}, {20, 0}, 4).size(), 7);
}

TEST(ArrowGeometryTest, NoLengthOrNoWidthHasNoOutline)
{
    EXPECT_TRUE(ArrowGeometry::polygon({5, 5}, {5, 5}, 4).isEmpty());
    EXPECT_TRUE(ArrowGeometry::polygon({0, 0}, {50, 0}, 0).isEmpty());
    EXPECT_TRUE(ArrowGeometry::polygon({0, 0}, {50, 0}, -3).isEmpty());
    // Its bounds are the box of its ends.
    EXPECT_EQ(AnnotationRenderer::bounds(ArrowMark{{5, 5}, {5, 5}, AnnotationColor::red, 4}),
        QRectF(5, 5, 0, 0));
    EXPECT_EQ(AnnotationRenderer::bounds(ArrowMark{{0, 0}, {50, 10}, AnnotationColor::red, 0}),
        QRectF(0, 0, 50, 10));
}

TEST(AnnotationGeometryTest, MapKeepsRelativePlaceAndFlattensAZeroExtent)
{
    const QRectF from(10, 10, 20, 10);
    const QRectF to(100, 0, 40, 40);
    EXPECT_EQ(AnnotationGeometry::map({20, 15}, from, to), QPointF(120, 20));
    EXPECT_EQ(AnnotationGeometry::map({17, 99}, QRectF(10, 10, 0, 0), to), QPointF(100, 0));
}

TEST(AnnotationGeometryTest, BoundingRectOfPoints)
{
    EXPECT_TRUE(AnnotationGeometry::boundingRect({}).isNull());
    EXPECT_EQ(AnnotationGeometry::boundingRect({{3, 9}, {-1, 4}, {7, 5}}), QRectF(-1, 4, 8, 5));
}

TEST(AnnotationGeometryTest, PolylineContainsWithinTheTolerance)
{
    const QList<QPointF> stroke{{0, 0}, {10, 0}, {10, 10}};
    EXPECT_FALSE(AnnotationGeometry::polylineContains({0, 0}, {}, 100));
    EXPECT_TRUE(AnnotationGeometry::polylineContains({3, 4}, {{0, 0}}, 5));
    EXPECT_FALSE(AnnotationGeometry::polylineContains({3, 4.01}, {{0, 0}}, 5));
    EXPECT_TRUE(AnnotationGeometry::polylineContains({5, 2}, stroke, 2));
    EXPECT_FALSE(AnnotationGeometry::polylineContains({5, 2.5}, stroke, 2));
    EXPECT_TRUE(AnnotationGeometry::polylineContains({12, 7}, stroke, 2));
    // Past the end of the last segment the distance is to the end point.
    EXPECT_FALSE(AnnotationGeometry::polylineContains({10, 12.5}, stroke, 2));
    // A repeated point makes a segment of zero length.
    EXPECT_TRUE(AnnotationGeometry::polylineContains({1, 1}, {{0, 0}, {0, 0}}, 1.5));
}

TEST(AnnotationBoundsTest, EachKindHasItsBox)
{
    EXPECT_EQ(AnnotationRenderer::bounds(PenMark{{}, AnnotationColor::red, 8}), QRectF(0, 0, 0, 0));
    EXPECT_EQ(AnnotationRenderer::bounds(PenMark{{{10, 10}}, AnnotationColor::red, 8}),
        QRectF(6, 6, 8, 8));
    EXPECT_EQ(AnnotationRenderer::bounds(LineMark{{10, 20}, {0, 0}, AnnotationColor::red, 2}),
        QRectF(-1, -1, 12, 22));
    EXPECT_EQ(
        AnnotationRenderer::bounds(RectMark{QRectF(20, 20, -10, -10), AnnotationColor::red, 4}),
        QRectF(8, 8, 14, 14));
    EXPECT_EQ(AnnotationRenderer::bounds(MosaicMark{QRectF(20, 20, -10, -10), 4}),
        QRectF(10, 10, 10, 10));
    EXPECT_EQ(AnnotationRenderer::bounds(ArrowMark{{0, 0}, {100, 0}, AnnotationColor::red, 4}),
        QRectF(0, -8, 100, 16));
}

TEST(EditorZoomTest, ShrinksOnlyWhatDoesNotFitAndNeverBelowAQuarter)
{
    struct Case {
        QSizeF image;
        QSizeF available;
        double zoom;
    };
    for (const Case& c : {
             Case{{2000, 1000}, {1000, 800}, 0.5},
             Case{{20000, 100}, {1000, 800}, 0.25},
             Case{{500, 400}, {1000, 800}, 1.0},
             Case{{1000, 1600}, {1000, 800}, 0.5},
             Case{{0, 1000}, {1000, 800}, 1.0},
             Case{{2000, 1000}, {0, 800}, 1.0},
         }) {
        EXPECT_DOUBLE_EQ(EditorZoom::initial(c.image, c.available), c.zoom)
            << c.image.width() << "x" << c.image.height();
    }
}

TEST(EditorTransformTest, ConvertsBetweenCanvasPointsAndImagePixels)
{
    const EditorTransform transform{0.5, 2.0};
    EXPECT_EQ(transform.toImage({10, 20}), QPointF(40, 80));
    EXPECT_EQ(transform.toCanvas({40, 80}), QPointF(10, 20));
    EXPECT_EQ((EditorTransform{0.0, 2.0}).toImage({10, 20}), QPointF(20, 40));
}

} // namespace
