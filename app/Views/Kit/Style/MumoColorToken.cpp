#include "Views/Kit/Style/MumoColorToken.h"

#include "Views/Kit/Style/WindowAppearance.h"

#include <QGuiApplication>
#include <QPalette>
#include <QWidget>

namespace vocapel {

bool isDarkAppearance(const QWidget& widget)
{
    if (const auto explicitAppearance = WindowAppearance::of(widget))
        return *explicitAppearance == WindowAppearance::Appearance::dark;
    // Qt 6.4 has no colour-scheme query: a dark desktop shows as a dark window colour.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

QColor MumoColorToken::color(const QWidget& widget) const
{
    return rgb(isDarkAppearance(widget)).cgColor();
}

} // namespace vocapel
