#include "Shell/Screenshot/ScreenshotOverlayLayout.h"

#include <algorithm>
#include <cmath>

namespace vocapel::ScreenshotOverlayLayout {

QRectF guideBox(const QRectF& bounds, const QSizeF& textSize)
{
    const double height = textSize.height() + 2 * guideTextInsetY;
    // The box's top edge lies 12 points under the top: maxY − h − 24 is its bottom.
    return QRectF(bounds.left() + 12, bounds.bottom() - textSize.height() - 24,
        textSize.width() + 2 * guideTextInsetX, height);
}

QRectF sizeLabelBox(const QRectF& bounds, const QRectF& selection, const QSizeF& textSize)
{
    // QRectF's bottom() is the larger y, here the top edge: minY is top(), maxY bottom().
    const double width = textSize.width() + 2 * sizeTextInsetX;
    const double height = textSize.height() + 2 * sizeTextInsetY;
    const double x = std::min(bounds.right() - width, selection.right() - width);
    const double y = std::max(bounds.top(), selection.top() - height);
    return QRectF(x, y, width, height);
}

QString sizeLabel(const QSizeF& size)
{
    return QStringLiteral("%1 × %2")
        .arg(qint64(std::round(size.width())))
        .arg(qint64(std::round(size.height())));
}

} // namespace vocapel::ScreenshotOverlayLayout
