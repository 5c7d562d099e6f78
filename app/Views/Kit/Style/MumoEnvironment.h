#pragma once

#include "Views/Kit/Style/MumoColorToken.h"

class QWidget;

// Values a widget hands down to everything inside it, read from the nearest ancestor
// (the widget itself included) that sets them.
namespace vocapel::MumoEnvironment {

// Whether a theme picture shows behind the widget; false when no ancestor says so.
void setThemeActive(QWidget& widget, bool active);
bool themeActive(const QWidget& widget);

// The colour of text that names none of its own; Color::mumoText when no ancestor sets
// one. `token` must live for the whole run (the tokens of Color do).
void setForeground(QWidget& widget, const MumoColorToken& token);
const MumoColorToken& foreground(const QWidget& widget);

// The text zoom the widget's fonts are built at; 1.0 when no ancestor sets one. It is read
// when a font is built, so a widget must be parented (or carry the value itself) by then;
// setting it changes no font already built.
void setFontScale(QWidget& widget, double scale);
double fontScale(const QWidget& widget);
// A length of the design in points, as much longer as the text zoom makes the texts beside
// it, in whole pixels.
int zoomed(const QWidget& widget, int points);

} // namespace vocapel::MumoEnvironment
