#pragma once

#include <QProxyStyle>

class QAbstractSpinBox;

namespace vocapel {

// The application's style for one spin box, with its two step buttons side by side at the
// field's right end, "−" then "+", each as tall as the field and at least `minimumSide`
// square, in place of two half-height arrows stacked on top of each other that are hard to
// hit. Everything else is drawn and handled as the application's style does.
class StepButtonsStyle final : public QProxyStyle {
    Q_OBJECT

public:
    static constexpr int minimumSide = 24;

    // Gives `box` a style of this kind, which it owns.
    static void install(QAbstractSpinBox& box);

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
        SubControl subControl, const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
        QPainter* painter, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
        const QWidget* widget = nullptr) const override;

private:
    StepButtonsStyle();
};

} // namespace vocapel
