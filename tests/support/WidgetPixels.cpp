#include "WidgetPixels.h"

#include <QApplication>
#include <QLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace vocapel::test {

Backdrop::Backdrop(QColor color, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
{
}

void Backdrop::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), m_color);
}

QImage renderWidget(QWidget& widget, qreal devicePixelRatio)
{
    widget.ensurePolished();
    if (QLayout* layout = widget.layout())
        layout->activate();
    for (QLayout* layout : widget.findChildren<QLayout*>())
        layout->activate();
    const QSize pixels(int(std::ceil(widget.width() * devicePixelRatio)),
        int(std::ceil(widget.height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QColor pixelAt(const QImage& image, QPointF logical)
{
    const qreal ratio = image.devicePixelRatio();
    return devicePixel(image, int(logical.x() * ratio), int(logical.y() * ratio));
}

QColor devicePixel(const QImage& image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

QColor blend(QColor a, QColor b, double opacity)
{
    const auto mix = [opacity](int top, int bottom) {
        return int(std::lround(top * opacity + bottom * (1.0 - opacity)));
    };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

::testing::AssertionResult colorNear(QColor actual, QColor expected, int tolerance)
{
    const bool near = std::abs(actual.red() - expected.red()) <= tolerance
        && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << "colour " << actual.red() << "," << actual.green() << "," << actual.blue() << " (alpha "
        << actual.alpha() << "), expected " << expected.red() << "," << expected.green() << ","
        << expected.blue();
}

int pixelsUnlike(const QImage& image, const QRectF& logical, QColor background)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect area = QRectF(logical.topLeft() * ratio, logical.size() * ratio)
                           .toAlignedRect()
                           .intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (!colorNear(devicePixel(image, x, y), background, 8))
                ++count;
    return count;
}

double contrastRatio(QColor a, QColor b)
{
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
            + 0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace vocapel::test
