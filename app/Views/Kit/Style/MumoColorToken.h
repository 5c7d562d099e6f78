#pragma once

#include "Views/Kit/Style/MumoRGB.h"

#include <QColor>

class QWidget;

namespace vocapel {

// A colour with one value for the light and one for the dark appearance. It is resolved
// each time a widget paints, so a window switching appearance only needs a repaint.
struct MumoColorToken {
    MumoRGB light;
    MumoRGB dark;

    // The value for the appearance `widget` is drawn in.
    QColor color(const QWidget& widget) const;
    const MumoRGB& rgb(bool dark) const { return dark ? this->dark : light; }

    bool operator==(const MumoColorToken&) const = default;
};

// Whether `widget` is drawn dark: its window's own appearance, else the desktop's.
bool isDarkAppearance(const QWidget& widget);

} // namespace vocapel
