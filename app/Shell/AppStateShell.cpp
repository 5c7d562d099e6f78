// Zoom and the other shell duties of the state.

#include "State/AppState.h"

#include "Foundation/ErrorDescription.h"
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

} // namespace vocapel
