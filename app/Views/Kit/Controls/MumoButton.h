#pragma once

#include "Views/Kit/Controls/PaddedButton.h"

namespace vocapel {

// The filled primary look: a semibold label on the accent colour, the fill at 75 % while
// pressed (the label stays opaque), a crisp shadow one point under the label.
struct AccentButtonStyle {
    double horizontalPadding = 13;
    double verticalPadding = 6;
};

// The bordered secondary look: an accent-coloured label on the surface, a soft accent
// fill while hovered, the whole button at 75 % while pressed.
struct SecondaryButtonStyle {
    double horizontalPadding = 13;
    double verticalPadding = 6;
};

// A button drawn in one of the two styles; its label (13 points times the zoom,
// semibold) wraps rather than being cut.
class MumoButton : public PaddedButton {
    Q_OBJECT

public:
    MumoButton(const QString& title, AccentButtonStyle style, QWidget* parent = nullptr);
    MumoButton(const QString& title, SecondaryButtonStyle style, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    QColor focusRingColor() const override;

private:
    bool m_accent;
};

} // namespace vocapel
