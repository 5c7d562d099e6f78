#include "Shell/Screenshot/Annotation/MosaicFilter.h"

#include <QRect>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace vocapel;

namespace {

// Every pixel different, with varied alpha, stored premultiplied as the filter reads it.
QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = 128 + (x * 7 + y * 13) % 128;
            image.setPixel(x, y,
                qPremultiply(
                    qRgba((x * 37 + y * 11) % 256, (x * 5 + y * 29) % 256, (x * y) % 256, alpha)));
        }
    }
    return image;
}

QRgb premultipliedPixel(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

// The integer mean of each premultiplied channel over the cell.
QRgb meanOf(const QImage& image, const QRect& cell)
{
    long r = 0, g = 0, b = 0, a = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QRgb p = premultipliedPixel(image, x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            a += qAlpha(p);
        }
    }
    const long n = long(cell.width()) * cell.height();
    return qRgba(int(r / n), int(g / n), int(b / n), int(a / n));
}

bool sameBytes(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (premultipliedPixel(a, x, y) != premultipliedPixel(b, x, y))
                return false;
        }
    }
    return true;
}

TEST(MosaicFilterTest, CellsAreAnchoredTopLeftAndTheLastOnesAreCut)
{
    const QImage image = pattern(40, 20);
    // The same area from whole and from fractional edges (floor and ceil).
    for (const QRectF& rect : {QRectF(5, 2, 30, 14), QRectF(5.5, 2.5, 29, 13)}) {
        const QImage result = MosaicFilter::apply(image, rect, 12);
        // Columns 5..16, 17..28, 29..34; rows 2..13, 14..15.
        const QList<QRect> cells{QRect(5, 2, 12, 12), QRect(17, 2, 12, 12), QRect(29, 2, 6, 12),
            QRect(5, 14, 12, 2), QRect(17, 14, 12, 2), QRect(29, 14, 6, 2)};
        for (const QRect& cell : cells) {
            const QRgb mean = meanOf(image, cell);
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x)
                    ASSERT_EQ(premultipliedPixel(result, x, y), mean) << x << "," << y;
            }
        }
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 40; ++x) {
                if (!QRect(5, 2, 30, 14).contains(x, y)) {
                    ASSERT_EQ(premultipliedPixel(result, x, y), premultipliedPixel(image, x, y));
                }
            }
        }
    }
}

TEST(MosaicFilterTest, AveragesPremultipliedChannelsDroppingTheRemainder)
{
    QImage image(2, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, 0u);
    image.setPixel(1, 0, qRgba(201, 101, 51, 255));
    const QImage result = MosaicFilter::apply(image, QRectF(0, 0, 2, 1), 2);
    EXPECT_EQ(premultipliedPixel(result, 0, 0), qRgba(100, 50, 25, 127));
    EXPECT_EQ(premultipliedPixel(result, 1, 0), qRgba(100, 50, 25, 127));
}

TEST(MosaicFilterTest, ABlockBelowOneAndAHalfLeavesEveryByte)
{
    const QImage image = pattern(30, 30);
    const QImage result = MosaicFilter::apply(image, QRectF(0, 0, 30, 30), 0.4);
    EXPECT_TRUE(sameBytes(result, image));
    // 1.4 rounds to 1 as well; 1.5 rounds away from zero to 2.
    EXPECT_TRUE(sameBytes(MosaicFilter::apply(image, QRectF(0, 0, 30, 30), 1.4), image));
    EXPECT_FALSE(sameBytes(MosaicFilter::apply(image, QRectF(0, 0, 30, 30), 1.5), image));
}

TEST(MosaicFilterTest, NothingToDoGivesTheImageItself)
{
    const QImage image = pattern(30, 20);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        QRectF rect;
        double block;
    };
    for (const Case& c :
        {Case{"block 0", QRectF(0, 0, 10, 10), 0}, Case{"negative block", QRectF(0, 0, 10, 10), -4},
            Case{"block NaN", QRectF(0, 0, 10, 10), nan},
            Case{"outside the image", QRectF(100, 100, 10, 10), 4},
            Case{"left of the image", QRectF(-20, 0, 10, 10), 4},
            Case{"no width", QRectF(5, 5, 0, 10), 4}}) {
        EXPECT_EQ(MosaicFilter::apply(image, c.rect, c.block).cacheKey(), image.cacheKey())
            << c.name;
    }
    EXPECT_TRUE(MosaicFilter::apply(QImage(), QRectF(0, 0, 10, 10), 4).isNull());
}

TEST(MosaicFilterTest, AHugeBlockIsOneCellOverTheClippedArea)
{
    const QImage image = pattern(30, 20);
    const QImage result = MosaicFilter::apply(image, QRectF(-50, -50, 70, 60), 1e300);
    const QRgb mean = meanOf(image, QRect(0, 0, 20, 10));
    EXPECT_EQ(premultipliedPixel(result, 0, 0), mean);
    EXPECT_EQ(premultipliedPixel(result, 19, 9), mean);
    EXPECT_EQ(premultipliedPixel(result, 20, 9), premultipliedPixel(image, 20, 9));

    // Rows of a cell wider than 256 pixels sum past what 16 bits hold.
    const QImage wide = pattern(700, 3);
    EXPECT_EQ(premultipliedPixel(MosaicFilter::apply(wide, QRectF(0, 0, 700, 3), 700), 650, 1),
        meanOf(wide, QRect(0, 0, 700, 3)));
}

TEST(MosaicFilterTest, ImagesOfOtherFormatsArePixelatedAsPremultiplied)
{
    const QImage image = pattern(24, 12).convertToFormat(QImage::Format_ARGB32);
    const QImage result = MosaicFilter::apply(image, QRectF(0, 0, 24, 12), 12);
    ASSERT_EQ(result.format(), QImage::Format_ARGB32_Premultiplied);
    const QImage premultiplied = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(premultipliedPixel(result, 13, 5), meanOf(premultiplied, QRect(12, 0, 12, 12)));
}

} // namespace
