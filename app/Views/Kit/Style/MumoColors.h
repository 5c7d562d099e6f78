#pragma once

#include "Views/Kit/Style/MumoColorToken.h"
#include "Views/Kit/Style/MumoRGB.h"

#include <QColor>

namespace vocapel {

// The named colours every window draws with.
struct Color {
    static constexpr MumoColorToken mumoBackground{{250, 247, 243}, {30, 27, 25}};
    static constexpr MumoColorToken mumoSurface{{255, 255, 255}, {42, 38, 36}};
    static constexpr MumoColorToken mumoBorder{{236, 228, 218}, {61, 55, 51}};
    static constexpr MumoColorToken mumoText{{51, 48, 44}, {241, 236, 230}};
    static constexpr MumoColorToken mumoSub{{117, 110, 103}, {179, 171, 163}};
    static constexpr MumoColorToken mumoAccent{{232, 120, 90}, {231, 115, 84}};
    static constexpr MumoColorToken mumoAccentText{{196, 80, 46}, {240, 149, 111}};
    static constexpr MumoColorToken mumoAccentSoft{{252, 238, 232}, {63, 44, 37}};
    static constexpr MumoColorToken mumoButtonOutline{{120, 40, 20}, {232, 165, 143}};
    static constexpr MumoColorToken mumoOnAccent{{255, 255, 255}, {255, 255, 255}};
    static constexpr MumoColorToken mumoWarning{{200, 67, 43}, {200, 67, 43}};
    static constexpr MumoColorToken mumoWarningText{{200, 67, 43}, {240, 112, 90}};
    static constexpr MumoColorToken mumoSuccessGreen{{46, 122, 56}, {124, 201, 138}};

    // The same in both appearances.
    static constexpr MumoRGB mumoHotkeyAvailabilityError{217, 79, 54};
};

// The fixed colours of the floating bar and the windows that share its dark body.
namespace FloatingBarPalette {
inline constexpr MumoRGB background{58, 46, 51};
inline constexpr MumoRGB coral{255, 143, 122};
inline constexpr MumoRGB blue{143, 184, 255};
inline constexpr MumoRGB green{158, 212, 154};
inline constexpr MumoRGB gray{176, 169, 181};
inline constexpr MumoRGB white{255, 255, 255};
// The screenshot overlay's colours, with their alpha.
inline const QColor clearColor{0, 0, 0, 0};
inline const QColor overlayShadeColor = QColor::fromRgbF(0, 0, 0, 0.3f);
inline const QColor overlayGuideBackgroundColor = QColor::fromRgbF(0, 0, 0, 0.5f);
inline const QColor overlaySizeBackgroundColor = QColor::fromRgbF(0, 0, 0, 0.6f);
inline const QColor overlayTextColor{255, 255, 255};
} // namespace FloatingBarPalette

// The annotation editor's fixed colours, the same in both appearances.
namespace AnnotationPalette {
inline constexpr MumoRGB white{255, 255, 255};
} // namespace AnnotationPalette

} // namespace vocapel
