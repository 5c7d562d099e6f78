#pragma once

#include "Settings/Launcher/LauncherCard.h"
#include "Views/Kit/Style/MumoRGB.h"

#include <QColor>

// The launcher's fixed colours, the same whatever the appearance or theme: the panel, its
// cards and the editor page's cards.
namespace vocapel::LauncherPalette {

inline constexpr MumoRGB coral{255, 143, 122};
inline constexpr MumoRGB blue{143, 184, 255};
inline constexpr MumoRGB green{158, 212, 154};
inline constexpr MumoRGB yellow{242, 208, 107};
inline constexpr MumoRGB purple{201, 166, 245};
// Cards of colour gray and every card of an unknown kind.
inline constexpr MumoRGB gray{176, 169, 181};
// The card face and the key chip's background.
inline constexpr MumoRGB cardFill{58, 56, 62};
inline constexpr MumoRGB cardFillHover{76, 74, 82};

// White at an opacity.
inline QColor white(double opacity)
{
    QColor color(255, 255, 255);
    color.setAlphaF(float(opacity));
    return color;
}
inline QColor panelBorder()
{
    return white(0.12);
}
inline QColor cardBorder()
{
    return white(0.08);
}
inline QColor emptyCell()
{
    return white(0.04);
}
// The key text and the note under an unknown card's label.
inline QColor keyText()
{
    return white(0.6);
}

// The palette's entry named like `color`.
inline MumoRGB colorOf(LauncherCardColor color)
{
    switch (color) {
    case LauncherCardColor::coral:
        return coral;
    case LauncherCardColor::blue:
        return blue;
    case LauncherCardColor::green:
        return green;
    case LauncherCardColor::yellow:
        return yellow;
    case LauncherCardColor::purple:
        return purple;
    case LauncherCardColor::gray:
        break;
    }
    return gray;
}

// The card's colour: gray for an unknown kind whatever colour it stores.
inline MumoRGB cardColor(const LauncherCard& card)
{
    return card.isUnknown() ? gray : colorOf(card.color);
}

} // namespace vocapel::LauncherPalette
