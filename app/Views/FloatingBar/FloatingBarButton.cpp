#include "Views/FloatingBar/FloatingBarButton.h"

#include "Views/Kit/Style/MumoColors.h"
#include "Views/Kit/Style/MumoFont.h"

#include <QPainter>

namespace vocapel {

namespace {

constexpr int side = 30;
constexpr double ringWidth = 1.5;

} // namespace

FloatingBarButton::FloatingBarButton(const QString& glyph, Look look, QWidget* parent)
    : QAbstractButton(parent)
    , m_look(look)
{
    setText(glyph);
    setFont(MumoFont::scaled(*this, 15, QFont::DemiBold));
    setFixedSize(side, side);
    setFocusPolicy(Qt::NoFocus);
}

QSize FloatingBarButton::sizeHint() const
{
    return QSize(side, side);
}

void FloatingBarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(0, 0, side, side);
    QColor glyphColor;
    if (m_look == Look::ring) {
        glyphColor = FloatingBarPalette::gray.cgColor();
        // Inset by half the line so the whole ring stays inside the frame.
        painter.setPen(QPen(glyphColor, ringWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(
            frame.adjusted(ringWidth / 2, ringWidth / 2, -ringWidth / 2, -ringWidth / 2));
    } else {
        glyphColor = FloatingBarPalette::white.cgColor();
        painter.setPen(Qt::NoPen);
        painter.setBrush(FloatingBarPalette::coral.cgColor());
        painter.drawEllipse(frame);
    }
    painter.setFont(font());
    painter.setPen(glyphColor);
    // A glyph larger than the frame (a large text zoom) stays centred and is cut by it.
    const QRectF around(-side, -side, 3 * side, 3 * side);
    painter.drawText(around, Qt::AlignCenter | Qt::TextDontClip, text());
}

} // namespace vocapel
