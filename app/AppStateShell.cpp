// Permissions, zoom and the other shell duties of the state.

#include "AppState.h"

#include "Services/DataStore.h"
#include "Util/ZoomPolicy.h"
#include "platform/KeyEventBackend.h"
#include "platform/PlatformServices.h"

namespace vocapel {

void AppState::cancelHotkeyCapture(HotkeyCaptureCancelReason reason)
{
    (void)reason;
    setHotkeyCaptureTarget(std::nullopt);
}

void AppState::refreshAccessibilityPermissionStatus()
{
    // Keystrokes can be posted when the desktop offers synthetic input at all; an X11
    // desktop has no fn-key action of its own.
    const bool trusted = m_platform.keyEvents().isAvailable();
    const bool changed = trusted != m_isAccessibilityTrusted || !m_isFnUsageNone;
    setIsAccessibilityTrusted(trusted);
    setIsFnUsageNone(true);
    if (changed)
        refreshFnMonitor();
}

void AppState::applyZoom(double scale, bool save)
{
    setUiScale(ZoomPolicy::normalize(scale));
    if (onZoomChanged)
        onZoomChanged();
    if (!save)
        return;
    AppConfig config = m_config;
    config.uiScale = m_uiScale;
    setConfig(config);
    m_zoomConfigSaver(config);
}

void AppState::watchMemory(double now)
{
    (void)now;
}

void AppState::loadLauncherLayout()
{
}

void AppState::refreshAll()
{
    setHistory(m_store->loadHistory(DataStore::historyLimit));
    setDictionary(m_store->loadDictionary());
    setUsage(m_store->usageSummary(m_currentDate()));
}

} // namespace vocapel
