#pragma once

#include "State/Published.h"
#include "platform/DesktopSettingsPanels.h"

#include <QObject>
#include <memory>

namespace vocapel {

class Hotkeys;
class KeyEventBackend;
class ScreenCapturePermission;

// What the desktop lets the program do: post keystrokes (the paste, the fn key's monitor)
// and read the screen (the screenshot), polled while the program is active; and the pages
// of the desktop's own settings where the user changes what the program depends on. Main
// thread only.
class Permissions final : public QObject {
    Q_OBJECT

public:
    // `hotkeys` restarts its fn-key monitor when the keystroke permission changes.
    // `keyEvents` must outlive the object.
    Permissions(Hotkeys& hotkeys, KeyEventBackend& keyEvents,
        std::shared_ptr<ScreenCapturePermission> screenCapture,
        std::shared_ptr<DesktopSettingsPanels> settingsPanels, QObject* parent = nullptr);

    // Reads both permissions, and the desktop's action of the fn key, again.
    void refreshAccessibilityPermissionStatus();

    // Whether the desktop's settings have a page for `panel` that can be opened now.
    bool hasSettingsPanel(DesktopSettingsPanel panel) const;
    // Opens that page; nothing happens on a desktop without one.
    void openSettingsPanel(DesktopSettingsPanel panel);

    VOCAPEL_PUBLISHED(bool, isAccessibilityTrusted, setIsAccessibilityTrusted){false};
    VOCAPEL_PUBLISHED(bool, isScreenCaptureAllowed, setIsScreenCaptureAllowed){false};

private:
    Hotkeys& m_hotkeys;
    KeyEventBackend& m_keyEvents;
    std::shared_ptr<ScreenCapturePermission> m_screenCapture;
    std::shared_ptr<DesktopSettingsPanels> m_settingsPanels;
};

} // namespace vocapel
