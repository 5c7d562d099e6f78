#pragma once

#include "Reports/ErrorReportModel.h"

#include "Live/LiveTranscribeClientProtocol.h"

#include <QDateTime>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vocapel {

class APIKeyTesterProtocol;
class AlertPresenting;
class AppLogger;
class AudioDurationLoading;
class DataStore;
class FnKeyMonitoring;
class GeminiClientProtocol;
class HotkeyCaptureTapping;
class HotkeyManaging;
class InputDeviceListing;
class KeychainStoreProtocol;
class LoginItemServicing;
class OpenAIClientProtocol;
class OutputMuting;
class Pasting;
class PlatformServices;
class RecorderProtocol;
class RecordingAudioWriting;
class ScreenCapturePermission;
class SoundPlaying;
class WorkspaceOpening;
struct HotkeySpec;

// Everything the application state reaches the world through: the services, clocks and
// dialogs. The launch fills it with the desktop's own (DesktopServices), tests with fakes.
// Every field must be set: the state refuses an empty one when it is built.
struct AppServices {
    // The system shortcut a hotkey collides with; none when it is free.
    using SymbolicHotkeyMatch = std::function<std::optional<QString>(const HotkeySpec&)>;
    using ScreenSizeProvider = std::function<std::optional<QSizeF>()>;
    // Seconds since 2001-01-01 00:00:00 UTC: the clock of the state machine and the status.
    using SecondsClock = std::function<double()>;
    // Whether this program is the active one. `keyboardGrabbed`: the key capture holds the
    // whole keyboard, during which the window system reports us inactive although the
    // input focus stays in our window.
    using ApplicationActivity = std::function<bool(bool keyboardGrabbed)>;

    std::shared_ptr<DataStore> store;
    std::shared_ptr<AppLogger> logger;
    // The recorder refers to the listing and the logger; the state keeps all three.
    std::shared_ptr<InputDeviceListing> inputDevices;
    std::shared_ptr<RecorderProtocol> recorder;
    std::shared_ptr<OutputMuting> outputMuter;
    std::shared_ptr<SoundPlaying> sound;
    std::shared_ptr<RecordingAudioWriting> audioUploadWriter;
    std::shared_ptr<AudioDurationLoading> audioDurationLoader;
    std::shared_ptr<Pasting> paster;

    std::shared_ptr<GeminiClientProtocol> gemini;
    std::shared_ptr<OpenAIClientProtocol> openAI;
    std::shared_ptr<KeychainStoreProtocol> geminiKeychain;
    std::shared_ptr<KeychainStoreProtocol> openAIKeychain;
    std::shared_ptr<APIKeyTesterProtocol> keyTester;
    LiveClientFactory liveClientFactory;

    std::shared_ptr<HotkeyManaging> hotkeys;
    std::shared_ptr<FnKeyMonitoring> fnMonitor;
    std::shared_ptr<HotkeyCaptureTapping> captureTap;
    SymbolicHotkeyMatch symbolicHotkeyMatch;
    ApplicationActivity isApplicationActive;

    std::shared_ptr<LoginItemServicing> loginItems;
    std::shared_ptr<WorkspaceOpening> workspace;
    std::shared_ptr<ScreenCapturePermission> screenCapturePermission;
    // Where modal alerts are shown.
    std::shared_ptr<AlertPresenting> alerts;
    // The run's one set of desktop facilities; it must outlive the state.
    PlatformServices* platform = nullptr;

    // The calendar clock (history days, usage, launch date) and the reference clock.
    std::function<QDateTime()> currentDate;
    SecondsClock referenceClock;
    ScreenSizeProvider screenSize;
    // The manual error report's clock, timers, memory sample and destination.
    ErrorReportModel::Environment errorReport;

    // Throws std::invalid_argument naming the first empty field ("AppServices.recorder
    // is empty").
    void requireComplete() const;
};

} // namespace vocapel
