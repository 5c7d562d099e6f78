#pragma once

#include "Hotkeys/HotkeyCaptureTarget.h"

#include <QString>

namespace vocapel::HotkeyFieldDefaults {

// The text a hotkey field of the settings returns to when reset: the default configuration's
// key for dictation, edit, launcher and screenshot; no key (empty) for the file page and the
// custom slots.
QString defaultText(HotkeyCaptureTarget target);

// Whether `value` already is the field's default: exact text, letter case included, so a
// value the save would normalise to the default still counts as changed.
bool isDefault(const QString& value, HotkeyCaptureTarget target);

} // namespace vocapel::HotkeyFieldDefaults
