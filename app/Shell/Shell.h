#pragma once

#include "State/Published.h"

#include "Shell/MainPage.h"
#include "Shell/ScreenMeasuring.h"
#include "Shell/ThemeAssets.h"
#include "Shell/UnsavedInput.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace vocapel {

class AlertPresenting;
class AppLogger;
class AppState;
class DataStore;
class History;
class InputDevices;

// The windows' side of the program: the main window's page, the questions and notices, the
// text zoom, the remembered window geometry, the windows' appearance and the theme pictures.
// Main thread only.
class Shell final : public QObject {
    Q_OBJECT

public:
    // `state`: the shared configuration (config() / setConfig()); nothing else of it is
    // used. `history` and `devices` are reloaded by the pages that show them.
    Shell(AppState& state, History& history, InputDevices& devices,
        std::shared_ptr<DataStore> store, std::shared_ptr<AppLogger> logger,
        std::shared_ptr<AlertPresenting> alerts, std::shared_ptr<ScreenMeasuring> screen,
        QObject* parent = nullptr);

    // ---- Pages ----
    // Shows `page` and reloads what it shows.
    void selectPage(MainPage page);
    // Shows the dictionary page with its input focused, from outside the main window.
    void showDictionaryPage();
    // Asks the windows to bring the main window forward (mainWindowRequested).
    void requestMainWindow();
    // Asks the windows to end the program as the user's quit does (quitRequested).
    void requestQuit();

    // ---- Questions and notices ----
    // Asks a question with "はい" and "いいえ" without waiting; `answered` runs later with true
    // for "はい", unless the shell is gone by then.
    void askYesNo(const QString& message, std::function<void(bool yes)> answered);
    // Hand the text to whoever is connected to infoNoticeRequested / errorNoticeRequested, or
    // show it in an alert (not waited for) when nobody is.
    void showInfoNotice(const QString& text);
    void showErrorNotice(const QString& text);

    // ---- Typed input not stored yet ----
    // A form tells whether it holds typed input that is not stored; the quit question names
    // each form that does.
    void setHoldsUnsavedInput(UnsavedInput form, bool holds);
    // The forms that hold some, in the order of UnsavedInput.
    QList<UnsavedInput> unsavedInputs() const;

    // ---- Zoom ----
    // Snaps `scale` to a zoom step and shows it; with `save` stores it first, and a failed
    // save keeps the scale shown before.
    void applyZoom(double scale, bool save);
    bool canZoomIn() const;
    void zoomIn();

    // ---- Window geometry and appearance ----
    // The main window's size as it is when not maximized, and whether it is maximized now.
    void rememberMainWindowSize(const QSizeF& size, bool maximized = false);
    // `origin` and `screens` (visible frames) in screen coordinates with y up. Only an origin
    // at which the bar lies wholly within a screen is saved.
    void saveFloatingBarOriginIfNeeded(const QPointF& origin, const QList<QRectF>& screens);
    // Before the bar is first placed: a saved origin at which the bar would not lie wholly
    // within a screen (written by an older run, or the screens changed) is moved onto the
    // nearest screen and saved so.
    void keepSavedFloatingBarOriginOnScreen();
    // Remembers `window` (when given) and applies the configured appearance to every
    // remembered window that still exists.
    void applyAppearance(QWidget* window);
    // The number of remembered windows that still exist.
    qsizetype appearanceWindowCount() const;
    // The size of the main screen's visible frame; none without a screen.
    std::optional<QSizeF> screenSize() const { return m_screen->mainScreenSize(); }

    // ---- Theme pictures ----
    // The picture of a theme of `kind`; a null image for "none" or a missing picture. An
    // unknown id is "paw". Each picture is read once and a missing one looked for (and
    // reported) once until applyTheme() clears the cache.
    QImage themeImage(const QString& themeID, ThemeAssets::Kind kind);
    // The number of cached theme pictures.
    qsizetype themeImageCount() const { return m_themeImages.size(); }
    // Forgets the cached and missing pictures, preloads the configured theme's four and
    // announces the theme (themeApplied).
    void applyTheme();
    // Stores and applies an appearance ("light", "dark", anything else "system") or a theme
    // (normalised); nothing happens when it is already in force. A failed save keeps the
    // configuration and shows the error.
    void updateAppearance(const QString& mode);
    void updateTheme(const QString& themeID);
    // Where the picture files are found: the resource folder and the system log by default.
    using ThemeImageLocator
        = std::function<std::optional<QString>(const QString& themeID, ThemeAssets::Kind kind)>;
    void locateThemeImagesWith(ThemeImageLocator locator)
    {
        m_locateThemeImage = std::move(locator);
    }

    VOCAPEL_PUBLISHED(MainPage, selectedPage, setSelectedPage){MainPage::home};
    // The text zoom, one of the zoom steps.
    VOCAPEL_PUBLISHED(double, uiScale, setUiScale){1.0};

public:
signals:
    // ---- Requests to the windows ----
    // The main window should come forward (showing the page of selectedPage).
    void mainWindowRequested();
    // The user asked to end the program.
    void quitRequested();
    // A message for the user. With nobody connected the shell shows it in an alert itself.
    void infoNoticeRequested(const QString& text);
    void errorNoticeRequested(const QString& text);
    // The text scale (uiScale) has just changed and the windows show it.
    void zoomApplied();
    // A theme has just been applied and its pictures cleared: the views showing them redraw
    // and the theme stickers follow.
    void themeApplied();

private:
    void log(const QString& line) const;
    void showNotice(const QString& text, bool critical);

    // What it still reaches in the state: the shared configuration.
    AppState& m_state;
    History& m_history;
    InputDevices& m_devices;
    std::shared_ptr<DataStore> m_store;
    std::shared_ptr<AppLogger> m_logger;
    std::shared_ptr<AlertPresenting> m_alerts;
    // The services' own function.
    std::shared_ptr<ScreenMeasuring> m_screen;

    // The windows that follow the appearance setting; gone windows drop out.
    QList<QPointer<QWidget>> m_appearanceWindows;
    // Keyed "<id>/<kind>", the id normalised.
    QHash<QString, QImage> m_themeImages;
    QSet<QString> m_missingThemeImages;
    ThemeImageLocator m_locateThemeImage;
    // One bit per UnsavedInput.
    unsigned m_unsavedInputs = 0;
};

} // namespace vocapel
