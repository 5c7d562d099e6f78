#pragma once

#include <QColor>

namespace vocapel {

// A colour as three sRGB bytes. X11 has no colour management, so every colour of the
// design vocabulary reaches the screen as these bytes.
struct MumoRGB {
    int red = 0;
    int green = 0;
    int blue = 0;

    // The opaque colour of the three bytes.
    QColor cgColor() const { return QColor(red, green, blue); }

    bool operator==(const MumoRGB&) const = default;
};

} // namespace vocapel
