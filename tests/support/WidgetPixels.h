#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>
#include <gtest/gtest.h>

namespace vocapel::test {

// A plain widget filled with one colour, to put components on: what a translucent
// component lets through shows as a blend with it.
class Backdrop : public QWidget {
public:
    explicit Backdrop(QColor color, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

// Lays the widget out at its current size and renders it at the given device pixel ratio.
QImage renderWidget(QWidget& widget, qreal devicePixelRatio = 1.0);

// The pixel at a point given in logical coordinates of the rendered widget.
QColor pixelAt(const QImage& image, QPointF logical);

// The device pixel at (x, y) of the image.
QColor devicePixel(const QImage& image, int x, int y);

// `a` over `b` at `opacity`, as byte values.
QColor blend(QColor a, QColor b, double opacity);

// Each channel within `tolerance` of the expected one.
::testing::AssertionResult colorNear(QColor actual, QColor expected, int tolerance = 1);

// The number of pixels of the rectangle (logical coordinates) that differ from `background`.
int pixelsUnlike(const QImage& image, const QRectF& logical, QColor background);

// The contrast ratio of two opaque colours as WCAG 2 defines it, 1 to 21.
double contrastRatio(QColor a, QColor b);

} // namespace vocapel::test
