// The main window's page switch, the questions and notices, the text zoom, the remembered
// window geometry, the windows' appearance and the theme pictures.

#include "Shell.h"

#include "Audio/InputDevices.h"
#include "Foundation/ErrorDescription.h"
#include "History/History.h"
#include "Settings/AppearanceMode.h"
#include "Settings/BarPositionMode.h"
#include "Settings/ThemeCatalog.h"
#include "Settings/ZoomPolicy.h"
#include "Shell/Panels/FloatingBarPlacement.h"
#include "State/AlertPresenting.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"
#include "Views/Kit/Style/WindowAppearance.h"

#include <QMetaMethod>
#include <cmath>

namespace vocapel {

namespace {

const QString alertTitle = QStringLiteral("ボカペル");

} // namespace

Shell::Shell(AppState& state, History& history, InputDevices& devices,
    std::shared_ptr<DataStore> store, std::shared_ptr<AppLogger> logger,
    std::shared_ptr<AlertPresenting> alerts, std::shared_ptr<ScreenMeasuring> screen,
    QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_history(history)
    , m_devices(devices)
    , m_store(std::move(store))
    , m_logger(std::move(logger))
    , m_alerts(std::move(alerts))
    , m_screen(std::move(screen))
{
}

void Shell::log(const QString& line) const
{
    m_logger->log(line);
}

// ---- Pages ----

void Shell::selectPage(MainPage page)
{
    setSelectedPage(page);
    switch (page) {
    case MainPage::home:
        m_history.refreshUsage();
        break;
    case MainPage::history:
        m_history.refreshHistory();
        break;
    case MainPage::dictionary:
        m_history.refreshDictionary();
        break;
    case MainPage::settings:
        m_devices.refresh();
        break;
    default:
        break;
    }
}

void Shell::showDictionaryPage()
{
    selectPage(MainPage::dictionary);
    requestMainWindow();
    m_history.requestDictionaryFocus();
}

void Shell::requestMainWindow()
{
    emit mainWindowRequested();
}

void Shell::requestQuit()
{
    emit quitRequested();
}

// ---- Typed input not stored yet ----

void Shell::setHoldsUnsavedInput(UnsavedInput form, bool holds)
{
    const unsigned bit = 1u << unsigned(form);
    m_unsavedInputs = holds ? m_unsavedInputs | bit : m_unsavedInputs & ~bit;
}

QList<UnsavedInput> Shell::unsavedInputs() const
{
    QList<UnsavedInput> forms;
    for (const UnsavedInput form : allUnsavedInputs) {
        if (m_unsavedInputs & (1u << unsigned(form)))
            forms.append(form);
    }
    return forms;
}

// ---- Questions and notices ----

void Shell::askYesNo(const QString& message, std::function<void(bool yes)> answered)
{
    m_alerts->askYesNo(message, this, std::move(answered));
}

void Shell::showInfoNotice(const QString& text)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&Shell::infoNoticeRequested)))
        emit infoNoticeRequested(text);
    else
        showNotice(text, false);
}

void Shell::showErrorNotice(const QString& text)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&Shell::errorNoticeRequested)))
        emit errorNoticeRequested(text);
    else
        showNotice(text, true);
}

void Shell::showNotice(const QString& text, bool critical)
{
    AlertRequest request;
    request.style = critical ? AlertRequest::Style::critical : AlertRequest::Style::informational;
    request.messageText = alertTitle;
    request.informativeText = text;
    request.buttons = {QStringLiteral("OK")};
    // Shown, not waited for: the operation that reports goes on at once.
    m_alerts->ask(request, this, nullptr);
}

// ---- Zoom ----

void Shell::applyZoom(double requested, bool save)
{
    const double scale = ZoomPolicy::normalize(requested);
    const bool needsSave = save && (scale != m_uiScale || scale != m_state.config().uiScale);
    if (scale == m_uiScale && !needsSave)
        return;
    if (needsSave) {
        AppConfig config = m_state.config();
        config.uiScale = scale;
        try {
            m_store->saveConfig(config);
        } catch (const std::exception& error) {
            log(QStringLiteral("zoom: save FAILED: ") + ErrorDescription::of(error));
            return;
        }
        m_state.setConfig(config);
    }
    // The windows rebuild their content on the scale's change, at the new scale.
    setUiScale(scale);
    emit zoomApplied();
}

bool Shell::canZoomIn() const
{
    return m_uiScale < ZoomPolicy::steps.back();
}

void Shell::zoomIn()
{
    const double next = ZoomPolicy::next(m_uiScale);
    if (next != m_uiScale)
        applyZoom(next, true);
}

// ---- Window geometry and appearance ----

void Shell::rememberMainWindowSize(const QSizeF& size, bool maximized)
{
    const AppConfig& current = m_state.config();
    if (const std::optional<StoredWindowSize>& saved = current.mainWindowSize) {
        if (std::abs(saved->width - size.width()) < 0.5
            && std::abs(saved->height - size.height()) < 0.5
            && current.mainWindowMaximized == maximized)
            return;
    }
    AppConfig config = current;
    config.mainWindowSize = StoredWindowSize{size.width(), size.height()};
    config.mainWindowMaximized = maximized;
    m_state.setConfig(config);
    try {
        m_store->saveConfig(m_state.config());
    } catch (const std::exception& error) {
        // The size stays in memory; the next save writes it.
        log(QStringLiteral("config: main_window_size save failed: ") + ErrorDescription::of(error));
    }
}

void Shell::saveFloatingBarOriginIfNeeded(const QPointF& origin, const QList<QRectF>& screens)
{
    const AppConfig& current = m_state.config();
    if (normalized<BarPositionMode>(current.barPosition) == BarPositionMode::bottomCenter
        || !std::isfinite(origin.x()) || !std::isfinite(origin.y()))
        return;
    // A bar partly off the screens, or placed where no screen is, must never become the place
    // every later dictation shows it at.
    if (!FloatingBarPlacement::liesWithinAScreen(origin, screens))
        return;
    std::optional<QPointF> saved;
    if (current.barOrigin)
        saved = QPointF(current.barOrigin->x, current.barOrigin->y);
    if (!FloatingBarPlacement::shouldSave(origin, saved))
        return;
    AppConfig config = current;
    config.barOrigin = StoredBarOrigin{origin.x(), origin.y()};
    try {
        m_store->saveConfig(config);
    } catch (const std::exception& error) {
        log(QStringLiteral("floating bar position save FAILED: ") + ErrorDescription::of(error));
        return;
    }
    m_state.setConfig(config);
    applyAppearance(nullptr);
}

void Shell::keepSavedFloatingBarOriginOnScreen()
{
    const AppConfig& current = m_state.config();
    const QList<QRectF> screens = m_screen->visibleFrames();
    if (!current.barOrigin || screens.isEmpty()
        || normalized<BarPositionMode>(current.barPosition) == BarPositionMode::bottomCenter)
        return;
    const QPointF saved(current.barOrigin->x, current.barOrigin->y);
    if (FloatingBarPlacement::liesWithinAScreen(saved, screens))
        return;
    const QPointF kept = FloatingBarPlacement::keptWithinScreens(saved, screens);
    AppConfig config = current;
    config.barOrigin = StoredBarOrigin{kept.x(), kept.y()};
    // Shown there either way; the file follows when it can.
    m_state.setConfig(config);
    try {
        m_store->saveConfig(config);
    } catch (const std::exception& error) {
        log(QStringLiteral("floating bar position save FAILED: ") + ErrorDescription::of(error));
    }
}

void Shell::applyAppearance(QWidget* window)
{
    if (window && !m_appearanceWindows.contains(window))
        m_appearanceWindows.append(window);
    m_appearanceWindows.removeAll(nullptr);
    const AppearanceMode mode = normalized<AppearanceMode>(m_state.config().appearance);
    WindowAppearance::setDefaultMode(mode);
    for (const QPointer<QWidget>& remembered : std::as_const(m_appearanceWindows))
        WindowAppearance::apply(*remembered, mode);
}

qsizetype Shell::appearanceWindowCount() const
{
    qsizetype count = 0;
    for (const QPointer<QWidget>& remembered : m_appearanceWindows)
        count += remembered ? 1 : 0;
    return count;
}

// ---- Theme pictures ----

QImage Shell::themeImage(const QString& themeID, ThemeAssets::Kind kind)
{
    const QString id = ThemeCatalog::normalized(themeID);
    if (id == ThemeCatalog::noneID())
        return {};
    const QString key = id + QLatin1Char('/') + ThemeAssets::rawValue(kind);
    if (const auto cached = m_themeImages.constFind(key); cached != m_themeImages.cend())
        return *cached;
    if (m_missingThemeImages.contains(key))
        return {};
    // Only the normalised id reaches the path, never a stored text.
    const std::optional<QString> path
        = m_locateThemeImage ? m_locateThemeImage(id, kind) : ThemeAssets::imageURL(id, kind);
    QImage picture;
    if (path)
        picture.load(*path);
    if (picture.isNull()) {
        m_missingThemeImages.insert(key);
        return {};
    }
    m_themeImages.insert(key, picture);
    return picture;
}

void Shell::applyTheme()
{
    m_themeImages.clear();
    m_missingThemeImages.clear();
    for (const ThemeAssets::Kind kind : ThemeAssets::allKinds)
        themeImage(m_state.config().theme, kind);
    emit themeApplied();
}

void Shell::updateAppearance(const QString& mode)
{
    const AppearanceMode wanted = normalized<AppearanceMode>(mode);
    if (wanted == normalized<AppearanceMode>(m_state.config().appearance))
        return;
    AppConfig config = m_state.config();
    config.appearance = toString(wanted);
    try {
        m_store->saveConfig(config);
    } catch (const std::exception& error) {
        showErrorNotice(ErrorDescription::of(error));
        return;
    }
    m_state.setConfig(config);
    applyAppearance(nullptr);
}

void Shell::updateTheme(const QString& themeID)
{
    const QString wanted = ThemeCatalog::normalized(themeID);
    if (wanted == ThemeCatalog::normalized(m_state.config().theme))
        return;
    AppConfig config = m_state.config();
    config.theme = wanted;
    try {
        m_store->saveConfig(config);
    } catch (const std::exception& error) {
        showErrorNotice(ErrorDescription::of(error));
        return;
    }
    m_state.setConfig(config);
    applyTheme();
}

} // namespace vocapel
