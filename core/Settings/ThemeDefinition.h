#pragma once

#include <QString>

namespace vocapel {

// One window theme: its id (also the folder of its pictures), display name and the
// opacity of its background picture in light and dark appearance.
struct ThemeDefinition {
    QString id;
    QString name;
    double backgroundOpacityLight = 0;
    double backgroundOpacityDark = 0;

    bool operator==(const ThemeDefinition&) const = default;
};

} // namespace vocapel
