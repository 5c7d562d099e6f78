#pragma once

#include "Hotkeys/HotkeyAssignment.h"
#include "Hotkeys/HotkeySharedKey.h"

#include <QList>
#include <QString>
#include <utility>

namespace vocapel {

struct AppConfig;

namespace HotkeyAssignmentValidator {

// The configured hotkeys in registration order: dictate, edit, the custom slots, file
// page, launcher, screenshot. Dictate and edit are always present (an empty text does not
// parse); the others only when their text is not empty. Throws the HotkeyParseError of
// the first text that does not parse, or HotkeyAssignmentValidationError, naming the
// fields, when two hotkeys share key code and modifiers.
QList<HotkeyAssignment> assignments(const AppConfig& config);

// The keys that more than one assignment names, in the order of their first assignment.
QList<HotkeySharedKey> sharedKeys(const QList<HotkeyAssignment>& assignments);
// The same for fields while they are edited, by their texts in registration order: an
// empty text, or one that does not parse, names no key.
QList<HotkeySharedKey> sharedKeys(
    const QList<std::pair<HotkeyRegistrationTarget, QString>>& fieldTexts);

} // namespace HotkeyAssignmentValidator

} // namespace vocapel
