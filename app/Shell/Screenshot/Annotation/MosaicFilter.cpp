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

// Each byte of a 32-bit pixel is one premultiplied channel, whatever their order, so
// sums and averages are taken byte lane by byte lane.
void average(QImage& image, const Area& area)
{
    const int cell = area.cell;
    const int cells = (area.right - area.left + cell - 1) / cell;
    std::vector<std::uint64_t> sums(std::size_t(cells) * 4);
    std::vector<QRgb> means(static_cast<std::size_t>(cells));
    for (int bandTop = area.top; bandTop < area.bottom; bandTop += cell) {
        const int bandBottom = std::min(bandTop + cell, area.bottom);
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = bandTop; y < bandBottom; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int i = 0; i < cells; ++i) {
                const int from = area.left + i * cell;
                const int to = std::min(from + cell, area.right);
                std::uint64_t* sum = &sums[std::size_t(i) * 4];
                // Two channels per 32-bit word in 16-bit halves: 257 pixels of 255 would
                // overflow a half, so the halves are emptied every 256 pixels.
                for (int chunk = from; chunk < to; chunk += 256) {
                    std::uint32_t even = 0, odd = 0;
                    for (int x = chunk, end = std::min(chunk + 256, to); x < end; ++x) {
                        even += row[x] & 0x00ff00ffu;
                        odd += (row[x] >> 8) & 0x00ff00ffu;
                    }
                    sum[0] += even & 0xffffu;
                    sum[1] += odd & 0xffffu;
                    sum[2] += even >> 16;
                    sum[3] += odd >> 16;
                }
            }
        }
        for (int i = 0; i < cells; ++i) {
            const int from = area.left + i * cell;
            const int width = std::min(from + cell, area.right) - from;
            const std::uint64_t count = std::uint64_t(width) * std::uint64_t(bandBottom - bandTop);
            const std::uint64_t* sum = &sums[std::size_t(i) * 4];
            means[std::size_t(i)] = QRgb(sum[0] / count) | QRgb(sum[1] / count) << 8
                | QRgb(sum[2] / count) << 16 | QRgb(sum[3] / count) << 24;
        }
        for (int y = bandTop; y < bandBottom; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int i = 0; i < cells; ++i) {
                const int from = area.left + i * cell;
                std::fill(
                    row + from, row + std::min(from + cell, area.right), means[std::size_t(i)]);
            }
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
