#pragma once

#include <QProxyStyle>

namespace vocapel {

// The toolkit's controls as the Fusion style draws them, with the outlines of check boxes,
// text fields, number fields, buttons and menu buttons in a colour that stands out against
// the page in either appearance. Fusion derives its outlines from the window colour, which leaves
// them nearly invisible on a dark page and faint on a light one. The keyboard-focus and default
// outlines stay Fusion's accent-coloured ones. The box of a check box or radio button grows
// with the text zoom it is built at, as its text does.
class MumoControlStyle final : public QProxyStyle {
    Q_OBJECT

public:
    MumoControlStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
        QPainter* painter, const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
};

} // namespace vocapel
