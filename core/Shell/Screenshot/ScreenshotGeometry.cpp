#include "Shell/Screenshot/ScreenshotGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace vocapel::ScreenshotGeometry {

namespace {

// The common part; rectangles that only touch meet in an empty one. None when apart.
// (QRectF::intersected also gives nothing for touching rectangles.)
std::optional<QRectF> intersection(const QRectF& a, const QRectF& b)
{
    const QRectF x = a.normalized();
    const QRectF y = b.normalized();
    const double left = std::max(x.left(), y.left());
    const double right = std::min(x.right(), y.right());
    const double top = std::max(x.top(), y.top());
    const double bottom = std::min(x.bottom(), y.bottom());
    if (left > right || top > bottom)
        return std::nullopt;
    return QRectF(left, top, right - left, bottom - top);
}

int rounded(double value)
{
    return int(std::round(value));
}

} // namespace

QRectF rect(const QPointF& from, const QPointF& to)
{
    return QRectF(std::min(from.x(), to.x()), std::min(from.y(), to.y()),
        std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
}

QPointF selectionCorner(const QPointF& pointer, const QSizeF& size)
{
    const auto corner = [](double value, double extent) {
        if (extent <= 0)
            return 0.0;
        // The last pixel reaches from extent − 1 to the edge.
        if (value >= extent - 1)
            return extent;
        return std::max(value, 0.0);
    };
    return {corner(pointer.x(), size.width()), corner(pointer.y(), size.height())};
}

QRect captureRect(const QRectF& selection, const QRectF& screen, const QRectF& primary)
{
    const QRectF r = intersection(selection, screen).value_or(selection);
    // In y-up terms QRectF's bottom() is the top edge (y + height).
    return QRect(rounded(r.x()), rounded(primary.y() + primary.height() - (r.y() + r.height())),
        rounded(r.width()), rounded(r.height()));
}

} // namespace vocapel::ScreenshotGeometry
