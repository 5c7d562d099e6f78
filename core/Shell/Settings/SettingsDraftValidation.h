#pragma once

#include "Hotkeys/HotkeyAssignment.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace vocapel {

struct AppConfig;

namespace SettingsDraftValidation {

using ShortcutLookup = std::function<std::optional<QString>(const HotkeySpec&)>;

// The save-time check: every hotkey whose key differs from the saved one must not be a
// desktop shortcut. Throws HotkeyRegistrationError with one failure per such key.
void validate(const QList<HotkeyAssignment>& assignments, const AppConfig& previous,
    const ShortcutLookup& symbolicMatch);

} // namespace SettingsDraftValidation

} // namespace vocapel
