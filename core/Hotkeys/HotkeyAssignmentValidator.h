#pragma once

#include "Hotkeys/HotkeyAssignment.h"

#include <QList>

namespace vocapel {

struct AppConfig;

namespace HotkeyAssignmentValidator {

// The configured hotkeys in registration order: dictate, edit, the custom slots, file
// page, launcher, screenshot. Dictate and edit are always present (an empty text does not
// parse); the others only when their text is not empty. Throws the HotkeyParseError of
// the first text that does not parse, or HotkeyAssignmentValidationError when two
// hotkeys share key code and modifiers.
QList<HotkeyAssignment> assignments(const AppConfig& config);

} // namespace HotkeyAssignmentValidator

} // namespace vocapel
