#pragma once

#include "DesktopLaunch.h"
#include "State/AppServices.h"

#include <memory>

namespace vocapel {

class GlobalHotkeyBackend;

// The desktop's own services for the application state: the microphone, the paste through
// the clipboard and synthetic keys, the hotkey grabs, the fn monitor, the AI clients and
// the key stores, the system's clocks, screen, dialogs and user defaults.
namespace DesktopServices {

// Everything the state needs, over what the run built once and the launch's dialogs and
// workspace.
AppServices make(const DesktopLaunch::Services& run, std::shared_ptr<AlertPresenting> alerts,
    std::shared_ptr<WorkspaceOpening> workspace);

// The microphone. It keeps the listing and the logger by reference: it holds both alive as
// long as it lives.
std::shared_ptr<RecorderProtocol> recorder(
    std::shared_ptr<InputDeviceListing> inputDevices, std::shared_ptr<AppLogger> logger);
// The paste through the clipboard and `platform`'s synthetic keys, logging to `logger`
// (held alive with it).
std::shared_ptr<Pasting> paster(PlatformServices& platform, std::shared_ptr<AppLogger> logger);
// The screenshot service over "<dataDirectory>/tmp", the desktop's Desktop folder, the
// screen grab, the clipboard and the file system.
std::shared_ptr<ScreenshotServicing> screenshots(const QString& dataDirectory);
// Whether this program is active as Qt reports it; while `hotkeys` holds the keyboard
// grab, whether the input focus is in one of its windows.
std::shared_ptr<ActivityChecking> activity(GlobalHotkeyBackend& hotkeys);
// The desktop's own shortcuts as its shortcut list has them.
std::shared_ptr<SystemShortcutMatching> systemShortcuts();

} // namespace DesktopServices

} // namespace vocapel
