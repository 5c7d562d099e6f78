#include "Views/Screenshot/ScreenshotEditorColorSwatch.h"

#include "Views/Kit/Style/MumoColors.h"

#include <QPainter>
#include <QPen>

namespace vocapel {

ScreenshotEditorColorSwatch::ScreenshotEditorColorSwatch(AnnotationColor color, QWidget* parent)
    : QAbstractButton(parent)
    , m_color(color)
{
    setFixedSize(side, side);
    setAccessibleName(toString(color));
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ScreenshotEditorColorSwatch::setCurrent(bool current)
{
    if (m_current == current)
        return;
    m_current = current;
    update();
}

QColor ScreenshotEditorColorSwatch::innerRingColor() const
{
    if (!m_current)
        return Qt::transparent;
    return m_color == AnnotationColor::white ? Color::mumoBorder.color(*this)
                                             : AnnotationPalette::white.cgColor();
}

QColor ScreenshotEditorColorSwatch::outerRingColor() const
{
    // The border colour would all but vanish on the toolbar; the secondary text colour
    // stands out from it in both appearances, whatever the swatch's own colour.
    return (m_current ? Color::mumoText : Color::mumoSub).color(*this);
}

void ScreenshotEditorColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = rect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(rgb(m_color).cgColor());
    painter.drawEllipse(circle);
    painter.setBrush(Qt::NoBrush);
    if (m_current) {
        // A 2-point ring on the circle inset by 2 points.
        painter.setPen(QPen(innerRingColor(), 2));
        painter.drawEllipse(circle.adjusted(2, 2, -2, -2));
    }
    // Wholly inside the circle, so that nothing of it is cut off at the widget's edge.
    const double outer = m_current ? 1.5 : 1.0;
    painter.setPen(QPen(outerRingColor(), outer));
    painter.drawEllipse(circle.adjusted(outer / 2, outer / 2, -outer / 2, -outer / 2));
}

} // namespace vocapel
