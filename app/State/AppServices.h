#pragma once

#include "MainThreadTimer.h"

#include "Reports/ErrorReportModel.h"

#include <memory>

class QThreadPool;

namespace vocapel {

class APIKeyTesterProtocol;
class ActivityChecking;
class AlertPresenting;
class AppLogger;
class AudioDurationLoading;
class Clock;
class DataStore;
class DesktopSettingsPanels;
class FnKeyMonitoring;
class GeminiClientProtocol;
class HotkeyCaptureTapping;
class HotkeyManaging;
class InputDeviceListing;
class KeychainStoreProtocol;
class LauncherLayoutStoring;
class LiveClientMaking;
class LoginItemServicing;
class OpenAIClientProtocol;
class OutputMuting;
class Pasting;
class PlatformServices;
class RecorderProtocol;
class RecordingAudioWriting;
class ScreenCapturePermission;
class ScreenMeasuring;
class ScreenshotEditorPresenting;
class ScreenshotPopupPresenting;
class ScreenshotServicing;
class ScreenshotSessioning;
class SoundPlaying;
class SystemShortcutMatching;
class WorkspaceOpening;

// Everything the application state reaches the world through: the services, clocks and
// dialogs. The launch fills it with the desktop's own (DesktopServices), tests with fakes.
// Every field must be set, except launcherStore and screenshotEditor: the state refuses an
// empty one when it is built.
struct AppServices {
    std::shared_ptr<DataStore> store;
    // Where the launcher's layout is kept; none: in the data store.
    std::shared_ptr<LauncherLayoutStoring> launcherStore;
    std::shared_ptr<AppLogger> logger;
    // The recorder refers to the listing and the logger; the state keeps all three.
    std::shared_ptr<InputDeviceListing> inputDevices;
    std::shared_ptr<RecorderProtocol> recorder;
    std::shared_ptr<OutputMuting> outputMuter;
    // One thread where the output mute's restore runs, off the road from the stop to the
    // paste; none: the restore runs on the main thread (a muter that answers at once).
    std::shared_ptr<QThreadPool> outputMuteWorker;
    std::shared_ptr<SoundPlaying> sound;
    std::shared_ptr<RecordingAudioWriting> audioUploadWriter;
    std::shared_ptr<AudioDurationLoading> audioDurationLoader;
    std::shared_ptr<Pasting> paster;

    std::shared_ptr<GeminiClientProtocol> gemini;
    std::shared_ptr<OpenAIClientProtocol> openAI;
    std::shared_ptr<KeychainStoreProtocol> geminiKeychain;
    std::shared_ptr<KeychainStoreProtocol> openAIKeychain;
    std::shared_ptr<APIKeyTesterProtocol> keyTester;
    std::shared_ptr<LiveClientMaking> liveClients;

    std::shared_ptr<HotkeyManaging> hotkeys;
    std::shared_ptr<FnKeyMonitoring> fnMonitor;
    std::shared_ptr<HotkeyCaptureTapping> captureTap;
    std::shared_ptr<SystemShortcutMatching> systemShortcuts;
    std::shared_ptr<ActivityChecking> activity;

    std::shared_ptr<LoginItemServicing> loginItems;
    std::shared_ptr<WorkspaceOpening> workspace;
    // The pages of the desktop's own settings program.
    std::shared_ptr<DesktopSettingsPanels> settingsPanels;
    std::shared_ptr<ScreenCapturePermission> screenCapturePermission;
    std::shared_ptr<ScreenshotServicing> screenshots;
    // The region selection and the pop-up after a capture.
    std::shared_ptr<ScreenshotSessioning> screenshotSession;
    std::shared_ptr<ScreenshotPopupPresenting> screenshotPopup;
    // Where a capture is annotated; none: the tool's own editor window.
    std::shared_ptr<ScreenshotEditorPresenting> screenshotEditor;
    // Where modal alerts are shown.
    std::shared_ptr<AlertPresenting> alerts;
    // The run's one set of desktop facilities; it must outlive the state.
    PlatformServices* platform = nullptr;

    std::shared_ptr<Clock> clock;
    // Starts the state's delayed steps (a launcher card's action, the typed launcher text).
    Timer timer;
    std::shared_ptr<ScreenMeasuring> screen;
    // The manual error report's clock, timers, memory sample and destination.
    ErrorReportModel::Environment errorReport;

    // Throws std::invalid_argument naming the first empty field ("AppServices.recorder
    // is empty").
    void requireComplete() const;
};

} // namespace vocapel
