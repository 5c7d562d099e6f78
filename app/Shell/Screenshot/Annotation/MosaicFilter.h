#pragma once

#include <QImage>
#include <QRectF>

namespace vocapel::MosaicFilter {

// The image with `rect` pixelated: cells of round(block) pixels (at least 1) on a grid
// anchored at the area's top-left, the last cells cut at the edge; every channel of a
// cell's premultiplied pixels becomes their integer average. The image itself comes back
// when the block is not above 0 or the rectangle misses the image; otherwise a new image
// in the premultiplied 32-bit format.
QImage apply(const QImage& image, const QRectF& rect, double block);

// The same in place on an image already in QImage::Format_ARGB32_Premultiplied. Returns
// whether any pixel could have changed (false exactly where `apply` returns the image).
bool pixelate(QImage& image, const QRectF& rect, double block);

} // namespace vocapel::MosaicFilter
