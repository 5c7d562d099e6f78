#include "Views/Kit/Controls/StepButtonsStyle.h"

#include "Views/Kit/Style/MumoControlStyle.h"

#include <QAbstractSpinBox>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>

namespace vocapel {

namespace {

// The length of the "−" and "+" strokes, as a share of the button's side.
constexpr double markShare = 0.34;
constexpr double markWidth = 1.5;

// The buttons' side: the field's height, never below the minimum.
int buttonSide(const QRect& field)
{
    return std::max(field.height(), StepButtonsStyle::minimumSide);
}

} // namespace

// Over the program's own style, not the desktop's default: a proxy made without a base
// style would build a fresh desktop style and lose the program's outlines.
StepButtonsStyle::StepButtonsStyle()
    : QProxyStyle(new MumoControlStyle)
{
}

void StepButtonsStyle::install(QAbstractSpinBox& box)
{
    auto* style = new StepButtonsStyle;
    style->setParent(&box);
    box.setStyle(style);
}

QRect StepButtonsStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
    SubControl subControl, const QWidget* widget) const
{
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (control != CC_SpinBox || !spin || spin->buttonSymbols == QAbstractSpinBox::NoButtons)
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    const QRect field = option->rect;
    const int side = buttonSide(field);
    const int frame = spin->frame ? pixelMetric(PM_SpinBoxFrameWidth, option, widget) : 0;
    QRect result;
    switch (subControl) {
    case SC_SpinBoxUp:
        result = QRect(field.right() - side + 1, field.top(), side, field.height());
        break;
    case SC_SpinBoxDown:
        result = QRect(field.right() - 2 * side + 1, field.top(), side, field.height());
        break;
    case SC_SpinBoxEditField:
        result = QRect(field.left() + frame, field.top() + frame,
            std::max(0, field.width() - 2 * side - frame), std::max(0, field.height() - 2 * frame));
        break;
    case SC_SpinBoxFrame:
        result = field;
        break;
    default:
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
    return visualRect(option->direction, field, result);
}

QSize StepButtonsStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
    const QSize& contents, const QWidget* widget) const
{
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (type != CT_SpinBox || !spin || spin->buttonSymbols == QAbstractSpinBox::NoButtons)
        return size;
    const int height = std::max(size.height(), minimumSide);
    const int frame = spin->frame ? pixelMetric(PM_SpinBoxFrameWidth, option, widget) : 0;
    // The text with a little room on each side, then the two buttons.
    return {contents.width() + 2 * frame + 8 + 2 * height, height};
}

void StepButtonsStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
    QPainter* painter, const QWidget* widget) const
{
    const auto* spin = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (control != CC_SpinBox || !spin || spin->buttonSymbols == QAbstractSpinBox::NoButtons) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // The field and its frame as the application's style draws a spin box without buttons.
    QStyleOptionSpinBox field = *spin;
    field.buttonSymbols = QAbstractSpinBox::NoButtons;
    field.subControls &= ~(SC_SpinBoxUp | SC_SpinBoxDown);
    QProxyStyle::drawComplexControl(control, &field, painter, widget);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPalette& palette = option->palette;
    const bool enabled = option->state & State_Enabled;
    struct Button {
        SubControl control;
        QAbstractSpinBox::StepEnabledFlag step;
        bool plus;
    };
    for (const Button& button : {Button{SC_SpinBoxDown, QAbstractSpinBox::StepDownEnabled, false},
             Button{SC_SpinBoxUp, QAbstractSpinBox::StepUpEnabled, true}}) {
        const QRect area = subControlRect(control, option, button.control, widget);
        const bool active = enabled && (spin->stepEnabled & button.step);
        const bool pressed = active && (spin->activeSubControls & button.control)
            && (option->state & State_Sunken);
        const bool hovered = active && (spin->activeSubControls & button.control)
            && (option->state & State_MouseOver);
        const QRectF inside = QRectF(area).adjusted(1, 1, -1, -1);
        if (pressed || hovered) {
            QColor fill = palette.color(QPalette::Highlight);
            fill.setAlphaF(pressed ? 0.28f : 0.12f);
            painter->fillRect(inside, fill);
        }
        // The line that parts the button from what stands left of it.
        painter->setPen(QPen(palette.color(QPalette::Mid), 1));
        painter->drawLine(QPointF(area.left() + 0.5, area.top() + 4),
            QPointF(area.left() + 0.5, area.bottom() - 3));
        const QColor mark
            = palette.color(active ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
        painter->setPen(QPen(mark, markWidth, Qt::SolidLine, Qt::RoundCap));
        const QPointF centre = QRectF(area).center() + QPointF(0.5, 0.5);
        const double half = area.width() * markShare / 2;
        painter->drawLine(centre - QPointF(half, 0), centre + QPointF(half, 0));
        if (button.plus)
            painter->drawLine(centre - QPointF(0, half), centre + QPointF(0, half));
    }
    painter->restore();
}

} // namespace vocapel
