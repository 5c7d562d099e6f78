#pragma once

#include <QColor>
#include <QRectF>
#include <Qt>

class QPainter;
class QWidget;

namespace vocapel {

// The mark of keyboard focus on the kit's self-drawn controls: a 2-point ring just inside
// the control's rounded outline. It shows while the control has the focus, unless a click
// gave it the focus (the pointer already shows where the user is).
class FocusRing {
public:
    static constexpr double width = 2;

    // Call from the control's focusInEvent.
    void focusIn(Qt::FocusReason reason);
    // Whether `control` shows the ring now.
    bool isVisible(const QWidget& control) const;

    // Strokes the ring inside `rect`, following rounded corners of `radius`.
    static void draw(QPainter& painter, const QRectF& rect, const QColor& color, double radius);

private:
    bool m_fromClick = false;
};

} // namespace vocapel
