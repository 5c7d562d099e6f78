#pragma once

#include "Settings/AppearanceMode.h"

#include <optional>

class QWidget;

// A window's explicit light or dark appearance, which the design tokens read; without one
// the window follows the desktop's.
namespace vocapel::WindowAppearance {

enum class Appearance { light, dark };

// Sets the window's appearance for a configured mode: light, dark, or none for "system",
// and gives the toolkit's controls inside it the palette of that appearance; a window that
// follows the desktop takes the new palette whenever the desktop's changes. Every menu and
// drop-down list that opens over the window takes its appearance as it opens, and the
// controls draw their outlines to stand out in it (MumoControlStyle, the program's style
// from the first window on).
void apply(QWidget& window, AppearanceMode mode);

// The explicit appearance of the widget's window, or none when it follows the desktop.
std::optional<Appearance> of(const QWidget& widget);

// The mode that gives a new window (a sheet, a dialog) the appearance `widget`'s window
// shows: its explicit one, else the configured default.
AppearanceMode modeLike(const QWidget& widget);

// The configured mode for windows nobody keeps in step with the setting, such as alerts:
// they take it once, when they are made. "system" until set.
void setDefaultMode(AppearanceMode mode);
AppearanceMode defaultMode();

} // namespace vocapel::WindowAppearance
