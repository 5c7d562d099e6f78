// Text zoom, the remembered window geometry and the windows' appearance.

#include "State/AppState.h"

#include "Foundation/ErrorDescription.h"
#include "Settings/AppearanceMode.h"
#include "Settings/BarPositionMode.h"
#include "Settings/ZoomPolicy.h"
#include "Shell/Panels/FloatingBarPlacement.h"
#include "Storage/DataStore.h"
#include "Views/Kit/Style/WindowAppearance.h"

#include <cmath>

namespace vocapel {

bool AppState::canZoomIn() const
{
    return m_uiScale < ZoomPolicy::steps.back();
}

void AppState::zoomIn()
{
    const double next = ZoomPolicy::next(m_uiScale);
    if (next != m_uiScale)
        applyZoom(next, true);
}

void AppState::rememberMainWindowSize(const QSizeF& size)
{
    if (const std::optional<StoredWindowSize>& saved = m_config.mainWindowSize) {
        if (std::abs(saved->width - size.width()) < 0.5
            && std::abs(saved->height - size.height()) < 0.5)
            return;
    }
    AppConfig config = m_config;
    config.mainWindowSize = StoredWindowSize{size.width(), size.height()};
    setConfig(config);
    try {
        m_mainWindowSizeConfigSaver(m_config);
    } catch (const std::exception& error) {
        // The size stays in memory; the next save writes it.
        log(QStringLiteral("config: main_window_size save failed: ") + ErrorDescription::of(error));
    }
}

void AppState::saveFloatingBarOriginIfNeeded(const QPointF& origin, const QList<QRectF>& screens)
{
    if (normalized<BarPositionMode>(m_config.barPosition) == BarPositionMode::bottomCenter
        || !std::isfinite(origin.x()) || !std::isfinite(origin.y()))
        return;
    if (!FloatingBarPlacement::isOnScreen(origin, screens))
        return;
    std::optional<QPointF> saved;
    if (m_config.barOrigin)
        saved = QPointF(m_config.barOrigin->x, m_config.barOrigin->y);
    if (!FloatingBarPlacement::shouldSave(origin, saved))
        return;
    AppConfig config = m_config;
    config.barOrigin = StoredBarOrigin{origin.x(), origin.y()};
    try {
        m_store->saveConfig(config);
    } catch (const std::exception& error) {
        log(QStringLiteral("floating bar position save FAILED: ") + ErrorDescription::of(error));
        return;
    }
    setConfig(config);
    applyAppearance(nullptr);
}

void AppState::applyAppearance(QWidget* window)
{
    if (window && !appearanceWindows.contains(window))
        appearanceWindows.append(window);
    appearanceWindows.removeAll(nullptr);
    const AppearanceMode mode = normalized<AppearanceMode>(m_config.appearance);
    for (const QPointer<QWidget>& remembered : std::as_const(appearanceWindows))
        WindowAppearance::apply(*remembered, mode);
}

} // namespace vocapel
