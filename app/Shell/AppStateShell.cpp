// Zoom and the other shell duties of the state.

#include "State/AppState.h"

#include "Foundation/ErrorDescription.h"
#include "Reports/MemoryFootprintProbe.h"
#include "Settings/ZoomPolicy.h"
#include "Storage/DataStore.h"
#include "Views/Kit/Style/MumoZoom.h"

namespace vocapel {

void AppState::applyZoom(double requested, bool save)
{
    const double scale = ZoomPolicy::normalize(requested);
    const bool needsSave = save && (scale != m_uiScale || scale != m_config.uiScale);
    if (scale == m_uiScale && !needsSave)
        return;
    if (needsSave) {
        AppConfig config = m_config;
        config.uiScale = scale;
        try {
            m_zoomConfigSaver(config);
        } catch (const std::exception& error) {
            log(QStringLiteral("zoom: save FAILED: ") + ErrorDescription::of(error));
            return;
        }
        setConfig(config);
    }
    // The font factor first: views rebuilt on the scale's change read it.
    MumoZoom::fontScale = scale;
    setUiScale(scale);
    emit zoomApplied();
}

void AppState::watchMemory(double now)
{
    watchMemory(now, MemoryFootprint::current);
}

void AppState::loadLauncherLayout()
{
}

// The launcher panel and the screenshot tool are not built yet: their keys register and
// their presses arrive here without effect.
void AppState::toggleLauncher()
{
}

void AppState::closeLauncher(bool thenActivatePrevious)
{
    if (!m_isLauncherVisible)
        return;
    // Closed before the panel hides, so the panel losing key status then closes nothing.
    setIsLauncherVisible(false);
    setLauncherSelectedIndex(std::nullopt);
    setLauncherCompletedCardID(std::nullopt);
    setLauncherPresentationVisible(false);
    emit launcherCloseRequested(thenActivatePrevious);
    log(QStringLiteral("launcher: closed"));
}

void AppState::startScreenshot()
{
}

} // namespace vocapel
