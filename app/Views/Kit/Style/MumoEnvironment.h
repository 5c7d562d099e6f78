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

} // namespace vocapel::MumoEnvironment
