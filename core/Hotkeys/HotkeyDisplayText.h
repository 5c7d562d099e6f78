#pragma once

#include <QString>

namespace vocapel::HotkeyDisplayText {

// The symbol form of a configured hotkey ("⇧⌘Space"); a text that does not parse is
// shown as stored, upper-cased, so the user sees what is saved.
QString of(const QString& configured);

} // namespace vocapel::HotkeyDisplayText
