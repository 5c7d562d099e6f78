#pragma once

#include <QString>

namespace vocapel {

struct HotkeySpec;

// A global hotkey takes its key from every program. A key that types a character (a
// letter, a digit, punctuation, Space, Return, Tab) would then type nothing anywhere, so it
// is a hotkey only when held with Ctrl, Alt or Super; Shift does not count (Shift+A types
// "A"). F-keys and keys that type nothing may stand alone.
namespace TypingKeyRule {

// Whether the main key of that table name types a character.
bool typesCharacter(const QString& mainKey);
// Whether the hotkey would take a typed character from every program.
bool blocksTyping(const HotkeySpec& spec);
// The same for a stored text; a text that does not parse blocks nothing.
bool blocksTyping(const QString& text);

// Why the capture refused the key just pressed (its text).
QString refusedText(const QString& text);
// The warning beside a field that already holds such a key.
QString storedWarning(const QString& text);

} // namespace TypingKeyRule

} // namespace vocapel
