#pragma once

#include <QString>

namespace vocapel {
class WorkspaceOpening;
}

// The desktop's keyboard preferences that the hotkey pages point at.
namespace vocapel::SystemPermissions {

inline QString keyboardShortcutSettingsURL()
{
    return QStringLiteral(
        "x-apple.systempreferences:com.apple.Keyboard-Settings.extension?Shortcuts");
}
inline QString keyboardSettingsURL()
{
    return QStringLiteral("x-apple.systempreferences:com.apple.Keyboard-Settings.extension");
}

// Whether the desktop's own action of the fn key is "none". A Linux desktop gives the fn
// key no action of its own, so this is always true there.
bool fnUsageIsNone();

// Open the keyboard shortcut settings and the keyboard settings through `workspace`. A
// desktop that does not know these addresses refuses them; the result is not examined.
void openKeyboardShortcutSettings(WorkspaceOpening& workspace);
void openKeyboardSettings(WorkspaceOpening& workspace);

} // namespace vocapel::SystemPermissions
