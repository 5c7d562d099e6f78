#include "Views/Kit/Style/MumoControlStyle.h"

#include "Views/Kit/Style/MumoEnvironment.h"
#include "Views/Kit/Style/MumoPalette.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <cmath>

namespace vocapel {

namespace {

bool hasKeyboardFocus(const QStyleOption& option)
{
    return (option.state & QStyle::State_HasFocus)
        && (option.state & QStyle::State_KeyboardFocusChange);
}

// Whether the element has an outline of ours: Fusion's focus and default outlines are
// accent-coloured already, and a flat button at rest has none.
bool takesOutline(QStyle::PrimitiveElement element, const QStyleOption& option)
{
    switch (element) {
    case QStyle::PE_IndicatorCheckBox:
        return !hasKeyboardFocus(option);
    case QStyle::PE_FrameLineEdit:
        return !(option.state & QStyle::State_HasFocus);
    case QStyle::PE_PanelButtonCommand: {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option);
        const bool down = option.state & (QStyle::State_Sunken | QStyle::State_On);
        if (button && (button->features & QStyleOptionButton::Flat) && !down)
            return false;
        const bool isDefault = button && (button->features & QStyleOptionButton::DefaultButton)
            && (option.state & QStyle::State_Enabled);
        return !isDefault && !hasKeyboardFocus(option);
    }
    default:
        return false;
    }
}

// Laid over Fusion's own outline, along the same path through the pixel centres.
void strokeOutline(QPainter& painter, const QStyleOption& option, const QRectF& edge, double radius)
{
    const bool dark = option.palette.color(QPalette::Window).lightness() < 128;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(
        QPen(MumoPalette::controlOutline(dark, option.state.testFlag(QStyle::State_Enabled))));
    painter.setBrush(Qt::NoBrush);
    if (radius > 0)
        painter.drawRoundedRect(edge, radius, radius);
    else
        painter.drawRect(edge);
    painter.restore();
}

} // namespace

MumoControlStyle::MumoControlStyle()
    : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void MumoControlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (!option || !painter || !takesOutline(element, *option))
        return;
    const QRectF edge = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    strokeOutline(*painter, *option, edge, element == PE_IndicatorCheckBox ? 0 : 2);
}

void MumoControlStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
    QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // A number field draws its frame itself, a pixel in from its top and bottom edges.
    const auto* spinBox = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (control != CC_SpinBox || !spinBox || !spinBox->frame || !painter
        || (option->state & State_HasFocus))
        return;
    strokeOutline(*painter, *option, QRectF(option->rect).adjusted(0.5, 1.5, -0.5, -1.5), 2);
}

int MumoControlStyle::pixelMetric(
    PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    const int size = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return widget ? int(std::lround(size * MumoEnvironment::fontScale(*widget))) : size;
    default:
        return size;
    }
}

} // namespace vocapel
