#pragma once

#include "State/MainThreadTimer.h"
#include "State/Published.h"

#include "Shell/Screenshot/ScreenshotEditorExportEvent.h"
#include "Shell/Screenshot/ScreenshotSelection.h"

#include <QObject>
#include <chrono>
#include <memory>

class QImage;

namespace vocapel {

class AppLogger;
class AppState;
class ScreenCapturePermission;
class ScreenshotEditorPresenting;
class ScreenshotEditorWindowController;
class ScreenshotPopupPresenting;
class ScreenshotServicing;
class ScreenshotSessioning;

// The screenshot tool: from the screenshot key, the status menu or a launcher card through
// the region selection and the capture to the sound, the status line and the pop-up, and
// on to the editor. While a dictation records or is processed the tool leaves the floating
// bar alone: its texts are only logged. Main thread only.
class Screenshot final : public QObject {
    Q_OBJECT

public:
    struct Services {
        std::shared_ptr<ScreenshotServicing> service;
        std::shared_ptr<ScreenshotSessioning> session;
        std::shared_ptr<ScreenshotPopupPresenting> popup;
        // None: the pencil only closes the pop-up.
        std::shared_ptr<ScreenshotEditorPresenting> editor;
        std::shared_ptr<ScreenCapturePermission> permission;
        std::shared_ptr<AppLogger> logger;
        // Starts the capture after the overlays have left the screen.
        Timer timer;
    };

    // How long the closed overlays get to leave the screen before the capture.
    static constexpr std::chrono::milliseconds captureDelay{60};

    // `state`: the dictation's phase and status line, the configuration, the sound, the
    // clock and the error notice. A pop-up and an editor that are the tool's own follow the
    // state's zoom; the editor's windows also take the configured appearance.
    Screenshot(AppState& state, Services services, QObject* parent = nullptr);
    ~Screenshot() override;

    // What takes the pictures.
    ScreenshotServicing* service() const { return m_services.service.get(); }
    ScreenshotSessioning& session() const { return *m_services.session; }
    ScreenshotPopupPresenting& popup() const { return *m_services.popup; }
    // Where the pencil opens a capture; none when there is no editor.
    ScreenshotEditorPresenting* editor() const { return m_services.editor.get(); }

    // Closes the pop-up, then shows the region selection (a running one starts again);
    // ignored while a capture runs; without the permission asks for it and says so.
    void startScreenshot();
    // The pop-up's pencil: the picture in the editor, whose exports report back here.
    void openScreenshotEditor(const QImage& image);
    // The editor's toolbar and status bar follow the state's text zoom, and its windows the
    // configured appearance, for as long as the state exists.
    static void followState(ScreenshotEditorWindowController& editor, AppState& state);

    VOCAPEL_PUBLISHED(bool, screenshotInProgress, setScreenshotInProgress){false};

private:
    void captureScreenshot(const ScreenshotSelection& selection);
    void showScreenshotCompletion(bool clipboard, bool desktop);
    void handleScreenshotEditorExport(ScreenshotEditorExportEvent event);
    // The done phase for 3 s with `text` on the bar.
    void showDone(const QString& text);
    // A dictation records or is processed.
    bool isBusy() const;
    void log(const QString& line) const;

    AppState& m_state;
    Services m_services;
    // The pending capture; released with the tool, so it never runs into a gone state.
    TimerHandle m_captureStep;
};

} // namespace vocapel
