#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace vocapel {

class GlobalHotkeyBackend;
class GlobalMouseMonitor;
class KeyEventBackend;
class KeychainBackend;
class LowDelaySockets;
class OutputMuteBackend;
class WindowCloseRequests;
class WindowFocusBackend;

// The desktop facilities the application services sit on. One instance lives for the
// whole run; the backends behind it may share one connection to the window system, so
// they are created and destroyed together.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // Synthetic keystrokes for paste and copy.
    virtual KeyEventBackend& keyEvents() = 0;
    // The default output's mute, for muting the system while recording.
    virtual OutputMuteBackend& outputMute() = 0;
    // Keys registered for the whole desktop.
    virtual GlobalHotkeyBackend& globalHotkeys() = 0;
    // The window in front and its activation, for panels that take the keyboard.
    virtual WindowFocusBackend& windowFocus() = 0;
    // The window manager's requests to close our windows, heard before the toolkit's.
    virtual WindowCloseRequests& windowCloseRequests() = 0;
    // Mouse presses anywhere on the desktop.
    virtual GlobalMouseMonitor& globalMouse() = 0;
};

// Builds the backends of the platform this program was built for. Never fails: a
// facility the running desktop lacks gets a backend that says it is unavailable. The
// backends write their diagnostic lines to `log` when one is given.
std::unique_ptr<PlatformServices> createPlatformServices(
    std::function<void(const QString&)> log = {});

// The platform's password store (the Secret Service on Linux). Needs no display, so the
// command-line runs use it too; make one per run and share it.
std::shared_ptr<KeychainBackend> createKeychainBackend();

// Takes Nagle's delay off the process's TCP sockets, for the HTTP session and the live
// socket. Needs no display; make one per run and share it.
std::shared_ptr<LowDelaySockets> createLowDelaySockets();

} // namespace vocapel
