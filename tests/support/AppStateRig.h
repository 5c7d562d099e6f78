#pragma once

#include "Reports/ErrorReportModel.h"
#include "Settings/AppConfig.h"
#include "State/AppState.h"
#include "Storage/DataStore.h"
#include "Storage/KeychainError.h"

#include "Hotkeys/GlobalHotkeyManager.h"
#include "Hotkeys/HotkeyCaptureTap.h"
#include "Live/LiveTranscribeClientProtocol.h"
#include "fakes/FakeAIClients.h"
#include "fakes/FakeActivity.h"
#include "fakes/FakeDesktopSettingsPanels.h"
#include "fakes/FakeFnKeyMonitor.h"
#include "fakes/FakeLoginItemService.h"
#include "fakes/FakeOutputMuter.h"
#include "fakes/FakePlatformServices.h"
#include "fakes/FakeRecorder.h"
#include "fakes/FakeRecordingAudioWriter.h"
#include "fakes/FakeScreen.h"
#include "fakes/FakeScreenCapturePermission.h"
#include "fakes/FakeScreenshotFlow.h"
#include "fakes/FakeScreenshotService.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/GatedKeyTester.h"
#include "fakes/ScriptedAlerts.h"
#include "platform/pulse/PulseDefaultSinkMute.h"
#include "support/Mocks.h"
#include "support/TestClock.h"

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gmock/gmock.h>
#include <memory>
#include <optional>

namespace vocapel::test {

// The desktop's own microphone, device list, output mute, paste and upload writer in place of
// the rig's fakes.
struct RealServices {
    bool recorder = false;
    bool devices = false;
    bool muter = false;
    bool paster = false;
    // The FFmpeg writer for uploads and kept recordings.
    bool audioWriter = false;
    // These clients instead of the fake ones.
    std::shared_ptr<GeminiClientProtocol> gemini;
    std::shared_ptr<OpenAIClientProtocol> openAI;
    // These desktop facilities instead of the fake ones (for the real paste).
    PlatformServices* platform = nullptr;
};

// An AppState over fakes in a temporary data directory, with a hand-set clock. Set the
// keys, the devices and the configuration, then call make().
class AppStateRig {
public:
    AppStateRig();
    ~AppStateRig();

    // The default configuration with `change` applied.
    static AppConfig configWith(const std::function<void(AppConfig&)>& change)
    {
        AppConfig config = AppConfig::defaults();
        change(config);
        return config;
    }

    // make(), then forgets the lines the construction logged.
    AppState& makeQuiet(const AppConfig& config = AppConfig::defaults())
    {
        make(config);
        newLogLines();
        return state();
    }

    // Stores the configuration and builds the state over it.
    AppState& make(const AppConfig& config = AppConfig::defaults(), RealServices real = {});
    // The services make() builds the state over: the rig's fakes, every field set.
    AppServices services(RealServices real = {});
    AppState& state() { return *m_state; }
    bool hasState() const { return m_state != nullptr; }
    // Presses the hotkey of `mode` and waits until the recorder runs; false if it never does.
    bool startRecording(RecordingMode mode = RecordingMode::dictate());
    void destroy() { m_state.reset(); }
    // Waits until no job of the state runs; false if one still does after the wait. A job
    // that outlives its test would hold the state's services, mocks among them, past its end.
    bool waitForJobs();

    // The log's messages, without their time stamps.
    QStringList logLines() const;
    // The same of the log the app writes into `folder`, for objects built with a logger of
    // their own.
    static QStringList logLinesIn(const QString& folder);
    // Lines logged since the last call.
    QStringList newLogLines();

    // A WAV file of a loud tone, or of silence, of this length.
    static RecordedAudio tone(double seconds);
    static RecordedAudio silence(double seconds);

    QTemporaryDir dir;
    TestClock clock;
    std::shared_ptr<DataStore> store;
    std::optional<QString> geminiKey = QStringLiteral("AIza-test-key");
    std::optional<QString> openAIKey;
    // Both key stores refuse to write, with keyWriteError().
    bool failKeyWrites = false;
    static KeychainError keyWriteError()
    {
        return KeychainError(-25308, QStringLiteral("The keyring is locked"));
    }
    QList<AudioInputDevice> devices;
    bool devicesFail = false;
    std::shared_ptr<FakeRecorder> recorder = std::make_shared<FakeRecorder>();
    std::shared_ptr<FakeSoundPlayer> sound = std::make_shared<FakeSoundPlayer>();
    std::shared_ptr<FakeOutputMuter> muter = std::make_shared<FakeOutputMuter>();
    std::shared_ptr<::testing::NiceMock<MockPasting>> paster
        = std::make_shared<::testing::NiceMock<MockPasting>>();
    FakePlatformServices platform;
    std::shared_ptr<FakeScreenshotService> screenshots = std::make_shared<FakeScreenshotService>();
    std::shared_ptr<FakeScreenshotSession> screenshotSession
        = std::make_shared<FakeScreenshotSession>();
    std::shared_ptr<FakeScreenshotPopup> screenshotPopup = std::make_shared<FakeScreenshotPopup>();
    std::shared_ptr<FakeScreenshotEditor> screenshotEditor
        = std::make_shared<FakeScreenshotEditor>();
    // The output mute: `muter` unless a test sets its own, and where its restore runs (none:
    // at once, on the main thread).
    std::shared_ptr<OutputMuting> outputMuterService;
    std::shared_ptr<QThreadPool> outputMuteWorker;
    // The session's sound server, for rigs with the real output muter.
    PulseOutputMuteBackend pulseMute;
    // Sound: the rig's fake unless a test sets its own (the system player, say).
    std::shared_ptr<SoundPlaying> soundService;
    std::shared_ptr<FakeLoginItemService> loginItems = std::make_shared<FakeLoginItemService>();
    // The login item: `loginItems` unless a test sets its own.
    std::shared_ptr<LoginItemServicing> loginItemService;
    // The workspace: `workspace` unless a test sets its own (the desktop's opener, say).
    std::shared_ptr<::testing::NiceMock<MockWorkspaceOpening>> workspace
        = std::make_shared<::testing::NiceMock<MockWorkspaceOpening>>();
    std::shared_ptr<WorkspaceOpening> workspaceService;
    // The desktop's settings pages: none until a test gives some.
    std::shared_ptr<FakeDesktopSettingsPanels> settingsPanels
        = std::make_shared<FakeDesktopSettingsPanels>();
    // Where the launcher keeps its layout; none: the data store, as in the desktop program.
    std::shared_ptr<LauncherLayoutStoring> launcherStore;
    // The delayed steps: main-thread timers unless a test starts them on its own clock.
    Timer timer = mainThreadTimer;
    std::shared_ptr<FakeScreenCapturePermission> screenCapture
        = std::make_shared<FakeScreenCapturePermission>();
    std::shared_ptr<GatedKeyTester> keyTester = std::make_shared<GatedKeyTester>();
    // The screens the shell measures.
    std::shared_ptr<FakeScreen> screen = std::make_shared<FakeScreen>();
    // The state's alerts: scripted, so that no test opens a modal dialog.
    std::shared_ptr<ScriptedAlerts> alerts = std::make_shared<ScriptedAlerts>();
    // The state's error report: the system's clock, timers and memory, and no report service
    // (never the user defaults).
    ErrorReportModel::Environment errorReport = [] {
        ErrorReportModel::Environment environment = ErrorReportModel::Environment::system();
        environment.destination = [] { return BugReportDestination(); };
        return environment;
    }();
    // The real hotkey manager over the platform's in-memory hotkeys.
    std::shared_ptr<GlobalHotkeyManager> hotkeys
        = std::make_shared<GlobalHotkeyManager>(platform.globalHotkeys());
    std::shared_ptr<FakeFnKeyMonitor> fnMonitor = std::make_shared<FakeFnKeyMonitor>();
    // The capture's tap over the platform's in-memory keyboard grab; a test may set its own.
    std::shared_ptr<HotkeyCaptureTapping> captureTap
        = std::make_shared<HotkeyCaptureTap>(platform.globalHotkeys());
    // What the state asks when the capture sees a key.
    std::shared_ptr<FakeActivity> activity = std::make_shared<FakeActivity>();
    // The activity: `activity` unless a test sets its own (the desktop's, say).
    std::shared_ptr<ActivityChecking> activityService;
    std::shared_ptr<FakeGeminiClient> gemini = std::make_shared<FakeGeminiClient>();
    std::shared_ptr<FakeOpenAIClient> openAI = std::make_shared<FakeOpenAIClient>();
    // Makes the upload's M4A bytes ("M4A:" + the WAV).
    std::shared_ptr<FakeRecordingAudioWriter> uploadWriter
        = std::make_shared<FakeRecordingAudioWriter>();
    // Makes the live sessions' clients; none by default.
    LiveClientFactory liveClientFactory
        = [](const QString&) -> std::shared_ptr<LiveTranscribeClientProtocol> { return nullptr; };
    // Measures the files the state transcribes.
    std::shared_ptr<AudioDurationLoading> durationLoader
        = std::make_shared<::testing::NiceMock<MockAudioDurationLoading>>();

private:
    std::unique_ptr<AppState> m_state;
    qsizetype m_readLines = 0;
};

} // namespace vocapel::test
