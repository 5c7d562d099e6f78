#pragma once

// The desktop's setting of the fn key that the hotkey pages ask about. The keyboard pages
// themselves are opened through Permissions::openSettingsPanel.
namespace vocapel::SystemPermissions {

// Whether the desktop's own action of the fn key is "none". A Linux desktop gives the fn
// key no action of its own, so this is always true there.
bool fnUsageIsNone();

} // namespace vocapel::SystemPermissions
