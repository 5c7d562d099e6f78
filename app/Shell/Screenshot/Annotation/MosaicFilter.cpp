#include "Shell/Screenshot/Annotation/MosaicFilter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace vocapel::MosaicFilter {

namespace {

struct Area {
    int left = 0, top = 0, right = 0, bottom = 0; // right and bottom exclusive
    int cell = 1;
};

// The pixel area and cell size, or nothing to do.
std::optional<Area> areaOf(QSize imageSize, const QRectF& rect, double block)
{
    if (!(block > 0) || imageSize.width() < 1 || imageSize.height() < 1)
        return std::nullopt;
    const QRectF clipped = rect.normalized().intersected(QRectF(QPointF(0, 0), QSizeF(imageSize)));
    if (clipped.isNull() || !(clipped.width() > 0) || !(clipped.height() > 0))
        return std::nullopt;
    Area area;
    area.left = std::clamp(int(std::floor(clipped.left())), 0, imageSize.width());
    area.top = std::clamp(int(std::floor(clipped.top())), 0, imageSize.height());
    area.right = std::clamp(int(std::ceil(clipped.right())), 0, imageSize.width());
    area.bottom = std::clamp(int(std::ceil(clipped.bottom())), 0, imageSize.height());
    if (area.right <= area.left || area.bottom <= area.top)
        return std::nullopt;
    // A block larger than the area is one cell; clamping first keeps the rounding in range.
    const double largest = std::max(area.right - area.left, area.bottom - area.top);
    area.cell = std::max(1, int(std::round(std::min(block, largest))));
    return area;
}

void average(QImage& image, const Area& area)
{
    const int cell = area.cell;
    const int cells = (area.right - area.left + cell - 1) / cell;
    std::vector<std::uint64_t> sums(std::size_t(cells) * 4);
    for (int bandTop = area.top; bandTop < area.bottom; bandTop += cell) {
        const int bandBottom = std::min(bandTop + cell, area.bottom);
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = bandTop; y < bandBottom; ++y) {
            const uchar* row = image.constScanLine(y) + std::size_t(area.left) * 4;
            for (int x = 0; x < area.right - area.left; ++x) {
                std::uint64_t* sum = &sums[std::size_t(x / cell) * 4];
                for (int c = 0; c < 4; ++c)
                    sum[c] += row[x * 4 + c];
            }
        }
        // Each byte of a pixel is one premultiplied channel, whatever its order, so the
        // averages can be taken and written back byte by byte.
        std::vector<uchar> means(std::size_t(cells) * 4);
        for (int i = 0; i < cells; ++i) {
            const int cellLeft = area.left + i * cell;
            const int width = std::min(cellLeft + cell, area.right) - cellLeft;
            const std::uint64_t count = std::uint64_t(width) * std::uint64_t(bandBottom - bandTop);
            for (int c = 0; c < 4; ++c)
                means[std::size_t(i) * 4 + c] = uchar(sums[std::size_t(i) * 4 + c] / count);
        }
        for (int y = bandTop; y < bandBottom; ++y) {
            uchar* row = image.scanLine(y) + std::size_t(area.left) * 4;
            for (int x = 0; x < area.right - area.left; ++x)
                std::copy_n(&means[std::size_t(x / cell) * 4], 4, row + x * 4);
        }
    }
}

} // namespace

bool pixelate(QImage& image, const QRectF& rect, double block)
{
    const std::optional<Area> area = areaOf(image.size(), rect, block);
    if (!area || image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    average(image, *area);
    return true;
}

QImage apply(const QImage& image, const QRectF& rect, double block)
{
    if (!areaOf(image.size(), rect, block))
        return image;
    QImage result = image.format() == QImage::Format_ARGB32_Premultiplied
        ? image.copy()
        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (result.isNull() || !pixelate(result, rect, block))
        return image;
    return result;
}

} // namespace vocapel::MosaicFilter
