#include "DesktopServices.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioRecorder.h"
#include "Audio/Encoding/AudioDurationLoader.h"
#include "Audio/Encoding/M4ARecordingWriter.h"
#include "Audio/Encoding/MediaModule.h"
#include "Audio/OutputMuter.h"
#include "Audio/SystemSoundPlayer.h"
#include "Dictation/KeyEventPoster.h"
#include "Dictation/Paster.h"
#include "Dictation/SystemPasteboard.h"
#include "Foundation/Clock.h"
#include "Foundation/ReferenceClock.h"
#include "Hotkeys/ActivityChecking.h"
#include "Hotkeys/FnKeyMonitor.h"
#include "Hotkeys/GlobalHotkeyManager.h"
#include "Hotkeys/HotkeyCaptureTap.h"
#include "Hotkeys/SystemShortcutMatching.h"
#include "Hotkeys/SystemShortcuts.h"
#include "Live/LiveClientMaking.h"
#include "Live/LiveTranscribeClient.h"
#include "Providers/Gemini/GeminiClient.h"
#include "Providers/Keys/APIKeyTester.h"
#include "Providers/OpenAI/OpenAIClient.h"
#include "Shell/ScreenMeasuring.h"
#include "Shell/Screenshot/ScreencaptureProcessRunner.h"
#include "Shell/Screenshot/ScreenshotEditorWindowController.h"
#include "Shell/Screenshot/ScreenshotPopupController.h"
#include "Shell/Screenshot/ScreenshotService.h"
#include "Shell/Screenshot/ScreenshotSession.h"
#include "Shell/Screenshot/SystemScreenshotFileManager.h"
#include "Shell/Screenshot/SystemScreenshotPasteboard.h"
#include "Shell/Screenshot/SystemScreenshotPopupScheduler.h"
#include "Shell/SystemScreenCapturePermission.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"
#include "Storage/KeychainStore.h"
#include "Storage/OpenAIKeychainStore.h"
#include "platform/DesktopFolder.h"
#include "platform/DesktopSettingsPanels.h"
#include "platform/GlobalHotkeyBackend.h"
#include "platform/KeyEventBackend.h"
#include "platform/PlatformServices.h"
#include "platform/ScreenGeometry.h"
#include "platform/xdg/SystemLoginItemService.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QThreadPool>
#include <QWindow>

namespace vocapel::DesktopServices {

namespace {

class SystemClock final : public Clock {
public:
    QDateTime currentDate() const override { return QDateTime::currentDateTime(); }
    double referenceSeconds() const override { return ReferenceClock::now(); }
};

class MainScreen final : public ScreenMeasuring {
public:
    std::optional<QSizeF> mainScreenSize() const override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen)
            return std::nullopt;
        return QSizeF(screen->availableGeometry().size());
    }
    QList<QRectF> visibleFrames() const override
    {
        QList<QRectF> frames = ScreenGeometry::visibleFrames();
        // The main screen first.
        if (const std::optional<QRectF> main = ScreenGeometry::mainVisibleFrame()) {
            frames.removeAll(*main);
            frames.prepend(*main);
        }
        return frames;
    }
};

class DesktopShortcuts final : public SystemShortcutMatching {
public:
    std::optional<QString> match(const HotkeySpec& spec) const override
    {
        return SystemShortcuts::match(spec);
    }
};

// The application state as Qt reports it, and the input focus while the keyboard is
// grabbed.
class PlatformActivity final : public ActivityChecking {
public:
    explicit PlatformActivity(GlobalHotkeyBackend& platform)
        : m_platform(platform)
    {
    }

    bool isApplicationActive(bool keyboardGrabbed) const override
    {
        if (!keyboardGrabbed)
            return QGuiApplication::applicationState() == Qt::ApplicationActive;
        QList<quint64> windows;
        for (QWindow* window : QGuiApplication::allWindows()) {
            if (window->handle())
                windows.append(quint64(window->winId()));
        }
        return m_platform.isInputFocusIn(windows);
    }

private:
    GlobalHotkeyBackend& m_platform;
};

// The WebSocket client of the live service.
class SocketLiveClients final : public LiveClientMaking {
public:
    SocketLiveClients(std::shared_ptr<AppLogger> logger, const QUrl& origin,
        std::shared_ptr<LowDelaySockets> sockets)
        : m_factory(LiveTranscribeClient::factory(
            [logger](const QString& line) { logger->log(line); }, origin, std::move(sockets)))
    {
    }

    std::shared_ptr<LiveTranscribeClientProtocol> makeClient(const QString& apiKey) const override
    {
        return m_factory(apiKey);
    }

private:
    LiveClientFactory m_factory;
};

} // namespace

AppServices make(const DesktopLaunch::Services& run, std::shared_ptr<AlertPresenting> alerts,
    std::shared_ptr<WorkspaceOpening> workspace)
{
    const std::shared_ptr<HTTPSession>& http = run.http;
    const ProviderOrigins& origins = run.origins;
    PlatformServices& platform = *run.platform;
    const std::shared_ptr<AppLogger> logger = run.logger;

    MediaModule::setLog([weak = std::weak_ptr<AppLogger>(logger)](const QString& line) {
        if (const std::shared_ptr<AppLogger> log = weak.lock())
            log->log(line);
    });

    AppServices services;
    services.store = run.store;
    services.logger = logger;
    services.inputDevices = std::make_shared<AudioDeviceManager>();
    services.recorder = recorder(services.inputDevices, logger);
    services.outputMuter = std::make_shared<OutputMuter>(platform.outputMute());
    services.outputMuteWorker = std::make_shared<QThreadPool>();
    services.outputMuteWorker->setMaxThreadCount(1);
    services.sound = std::make_shared<SystemSoundPlayer>();
    services.audioUploadWriter = std::make_shared<M4ARecordingWriter>();
    services.audioDurationLoader = std::make_shared<AudioDurationLoader>();
    services.paster = paster(platform, logger);

    services.gemini = std::make_shared<GeminiClient>(
        http, GeminiClient::defaultNetworkRetryDelay, origins.gemini);
    services.openAI = std::make_shared<OpenAIClient>(
        http, OpenAIClient::defaultNetworkRetryDelay, origins.openAI);
    services.geminiKeychain = std::make_shared<KeychainStore>(std::nullopt, run.keychain);
    services.openAIKeychain = std::make_shared<OpenAIKeychainStore>(run.keychain);
    services.keyTester = std::make_shared<APIKeyTester>(http, origins.gemini, origins.openAI);
    services.liveClients
        = std::make_shared<SocketLiveClients>(logger, origins.geminiLive, run.lowDelaySockets);

    services.hotkeys = std::make_shared<GlobalHotkeyManager>(platform.globalHotkeys());
    services.fnMonitor = std::make_shared<FnKeyMonitor>();
    services.captureTap = std::make_shared<HotkeyCaptureTap>(platform.globalHotkeys());
    services.systemShortcuts = systemShortcuts();
    services.activity = activity(platform.globalHotkeys());

    services.loginItems = std::make_shared<SystemLoginItemService>();
    services.workspace = std::move(workspace);
    services.settingsPanels
        = createDesktopSettingsPanels([logger](const QString& line) { logger->log(line); });
    services.screenCapturePermission = std::make_shared<SystemScreenCapturePermission>();
    services.screenshots = screenshots(run.store->directory());
    services.screenshotSession = std::make_shared<ScreenshotSession>(
        [logger](const QString& line) { logger->log(line); }, platform);
    services.screenshotPopup = std::make_shared<ScreenshotPopupController>(
        std::make_shared<SystemScreenshotPopupScheduler>(),
        std::make_shared<SystemScreenshotFileManager>(), platform.globalMouse());
    services.alerts = std::move(alerts);
    services.platform = &platform;

    services.clock = std::make_shared<SystemClock>();
    // The one editor window of the run, over the clipboard and the Desktop folder.
    services.screenshotEditor = std::make_shared<ScreenshotEditorWindowController>(
        nullptr, services.clock, services.alerts);
    services.timer = mainThreadTimer;
    services.screen = std::make_shared<MainScreen>();
    services.errorReport = ErrorReportModel::Environment::system();
    return services;
}

std::shared_ptr<RecorderProtocol> recorder(
    std::shared_ptr<InputDeviceListing> inputDevices, std::shared_ptr<AppLogger> logger)
{
    return std::shared_ptr<RecorderProtocol>(new AudioRecorder(*inputDevices, *logger),
        [inputDevices, logger](RecorderProtocol* built) { delete built; });
}

std::shared_ptr<Pasting> paster(PlatformServices& platform, std::shared_ptr<AppLogger> logger)
{
    auto* built = new Paster(std::make_unique<SystemPasteboard>(),
        std::make_unique<KeyEventPoster>(platform.keyEvents(), logger.get()));
    return std::shared_ptr<Pasting>(built, [logger](Pasting* pasting) { delete pasting; });
}

std::shared_ptr<ScreenshotServicing> screenshots(const QString& dataDirectory)
{
    return std::make_shared<ScreenshotService>(QDir(dataDirectory).filePath(QStringLiteral("tmp")),
        DesktopFolder::path(), std::make_shared<ScreencaptureProcessRunner>(),
        std::make_shared<SystemScreenshotPasteboard>(),
        std::make_shared<SystemScreenshotFileManager>());
}

std::shared_ptr<ActivityChecking> activity(GlobalHotkeyBackend& hotkeys)
{
    return std::make_shared<PlatformActivity>(hotkeys);
}

std::shared_ptr<SystemShortcutMatching> systemShortcuts()
{
    return std::make_shared<DesktopShortcuts>();
}

} // namespace vocapel::DesktopServices
