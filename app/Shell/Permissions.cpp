#include "Permissions.h"

#include "Hotkeys/Hotkeys.h"
#include "Shell/Screenshot/ScreenCapturePermission.h"
#include "platform/KeyEventBackend.h"

namespace vocapel {

Permissions::Permissions(Hotkeys& hotkeys, KeyEventBackend& keyEvents,
    std::shared_ptr<ScreenCapturePermission> screenCapture,
    std::shared_ptr<DesktopSettingsPanels> settingsPanels, QObject* parent)
    : QObject(parent)
    , m_hotkeys(hotkeys)
    , m_keyEvents(keyEvents)
    , m_screenCapture(std::move(screenCapture))
    , m_settingsPanels(std::move(settingsPanels))
{
}

bool Permissions::hasSettingsPanel(DesktopSettingsPanel panel) const
{
    return m_settingsPanels->has(panel);
}

void Permissions::openSettingsPanel(DesktopSettingsPanel panel)
{
    // A program that does not start is logged by the service; the page stays as it is.
    m_settingsPanels->open(panel);
}

void Permissions::refreshAccessibilityPermissionStatus()
{
    // Keystrokes can be posted when the desktop offers synthetic input at all. Each flag is
    // written only when it changes, so a poll that finds nothing new wakes no observer.
    const bool trusted = m_keyEvents.isAvailable();
    if (trusted != m_isAccessibilityTrusted) {
        setIsAccessibilityTrusted(trusted);
        m_hotkeys.refreshFnMonitor();
    }
    m_hotkeys.refreshFnUsage();
    setIsScreenCaptureAllowed(m_screenCapture->isAllowed());
}

} // namespace vocapel
