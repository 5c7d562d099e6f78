#include "Views/Kit/Controls/RadioMark.h"

#include "Views/Kit/Style/MumoColors.h"

#include <QPainter>

namespace vocapel {

RadioMark::RadioMark(bool isSelected, QWidget* parent)
    : QWidget(parent)
    , m_selected(isSelected)
{
    setFixedSize(16, 16);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RadioMark::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void RadioMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = Color::mumoAccent.color(*this);
    const QPointF centre(8, 8);
    constexpr double ringWidth = 1.5;
    // The ring's outer edge touches the frame.
    painter.setPen(QPen(m_selected ? accent : Color::mumoSub.color(*this), ringWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 8 - ringWidth / 2, 8 - ringWidth / 2);
    if (m_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawEllipse(centre, 4, 4);
    }
}

} // namespace vocapel
