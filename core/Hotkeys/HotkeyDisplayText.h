#pragma once

#include <QString>

namespace vocapel::HotkeyDisplayText {

// How every text names a configured hotkey: this desktop's key names joined by "+", the
// modifiers in the order Ctrl, Alt, Shift, Super ("shift+cmd+space" is "Shift+Super+Space",
// "cmd+opt+space" is "Alt+Super+Space"). A text that does not parse is shown piece by
// piece as stored, modifiers by their key names and the rest upper-cased, so the user sees
// what is saved.
QString of(const QString& configured);

} // namespace vocapel::HotkeyDisplayText
