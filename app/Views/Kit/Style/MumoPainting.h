#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>

class QPainter;
class QWidget;

// The shapes every component shares: 8-point rounded rectangles, the 1-point border and
// the surface colour.
namespace vocapel::MumoPainting {

inline constexpr double cornerRadius = 8.0;

QPainterPath roundedRect(const QRectF& rect, double radius = cornerRadius);

// Fills the rounded rectangle, antialiased.
void fillRounded(QPainter& painter, const QRectF& rect, const QColor& color);

// The 1-point mumoBorder stroke centred on the rounded outline of `rect`; only its inner
// half lies inside `rect`, and only that half is drawn.
void strokeBorder(QPainter& painter, const QRectF& rect, const QWidget& widget);

// mumoSurface, at the theme's surface opacity while a theme picture shows behind `widget`.
QColor surfaceColor(const QWidget& widget);

} // namespace vocapel::MumoPainting
