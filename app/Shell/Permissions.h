#pragma once

#include "State/Published.h"

#include <QObject>
#include <memory>

namespace vocapel {

class Hotkeys;
class KeyEventBackend;
class ScreenCapturePermission;

// What the desktop lets the program do: post keystrokes (the paste, the fn key's monitor)
// and read the screen (the screenshot). Polled while the program is active. Main thread
// only.
class Permissions final : public QObject {
    Q_OBJECT

public:
    // `hotkeys` restarts its fn-key monitor when the keystroke permission changes.
    // `keyEvents` must outlive the object.
    Permissions(Hotkeys& hotkeys, KeyEventBackend& keyEvents,
        std::shared_ptr<ScreenCapturePermission> screenCapture, QObject* parent = nullptr);

    // Reads both permissions, and the desktop's action of the fn key, again.
    void refreshAccessibilityPermissionStatus();

    VOCAPEL_PUBLISHED(bool, isAccessibilityTrusted, setIsAccessibilityTrusted){false};
    VOCAPEL_PUBLISHED(bool, isScreenCaptureAllowed, setIsScreenCaptureAllowed){false};

private:
    Hotkeys& m_hotkeys;
    KeyEventBackend& m_keyEvents;
    std::shared_ptr<ScreenCapturePermission> m_screenCapture;
};

} // namespace vocapel
