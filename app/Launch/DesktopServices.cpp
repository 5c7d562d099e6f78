#include "DesktopServices.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioRecorder.h"
#include "Audio/Encoding/AudioDurationLoader.h"
#include "Audio/Encoding/M4ARecordingWriter.h"
#include "Audio/OutputMuter.h"
#include "Audio/SystemSoundPlayer.h"
#include "Dictation/KeyEventPoster.h"
#include "Dictation/Paster.h"
#include "Dictation/SystemPasteboard.h"
#include "Foundation/ReferenceClock.h"
#include "Hotkeys/FnKeyMonitor.h"
#include "Hotkeys/GlobalHotkeyManager.h"
#include "Hotkeys/HotkeyCaptureTap.h"
#include "Hotkeys/SystemShortcuts.h"
#include "Live/LiveTranscribeClient.h"
#include "Providers/Gemini/GeminiClient.h"
#include "Providers/Keys/APIKeyTester.h"
#include "Providers/OpenAI/OpenAIClient.h"
#include "Shell/SystemScreenCapturePermission.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"
#include "Storage/KeychainStore.h"
#include "Storage/OpenAIKeychainStore.h"
#include "platform/GlobalHotkeyBackend.h"
#include "platform/KeyEventBackend.h"
#include "platform/PlatformServices.h"
#include "platform/xdg/SystemLoginItemService.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace vocapel::DesktopServices {

namespace {

std::optional<QSizeF> mainScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return QSizeF(screen->availableGeometry().size());
}

} // namespace

AppServices make(const DesktopLaunch::Services& run, std::shared_ptr<AlertPresenting> alerts,
    std::shared_ptr<WorkspaceOpening> workspace)
{
    const std::shared_ptr<HTTPSession>& http = run.http;
    const ProviderOrigins& origins = run.origins;
    PlatformServices& platform = *run.platform;
    const std::shared_ptr<AppLogger> logger = run.logger;

    AppServices services;
    services.store = run.store;
    services.logger = logger;
    services.inputDevices = std::make_shared<AudioDeviceManager>();
    services.recorder = recorder(services.inputDevices, logger);
    services.outputMuter = std::make_shared<OutputMuter>(platform.outputMute());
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
    services.liveClientFactory = LiveTranscribeClient::factory(
        [logger](const QString& line) { logger->log(line); }, origins.geminiLive);

    services.hotkeys = std::make_shared<GlobalHotkeyManager>(platform.globalHotkeys());
    services.fnMonitor = std::make_shared<FnKeyMonitor>();
    services.captureTap = std::make_shared<HotkeyCaptureTap>(platform.globalHotkeys());
    services.symbolicHotkeyMatch
        = [](const HotkeySpec& spec) { return SystemShortcuts::match(spec); };
    services.isApplicationActive = applicationActivity(platform);

    services.loginItems = std::make_shared<SystemLoginItemService>();
    services.workspace = std::move(workspace);
    services.screenCapturePermission = std::make_shared<SystemScreenCapturePermission>();
    services.alerts = std::move(alerts);
    services.platform = &platform;

    services.currentDate = [] { return QDateTime::currentDateTime(); };
    services.referenceClock = ReferenceClock::now;
    services.screenSize = mainScreenSize;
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

AppServices::ApplicationActivity applicationActivity(PlatformServices& platform)
{
    return [&platform](bool keyboardGrabbed) {
        if (!keyboardGrabbed)
            return QGuiApplication::applicationState() == Qt::ApplicationActive;
        QList<quint64> windows;
        for (QWindow* window : QGuiApplication::allWindows()) {
            if (window->handle())
                windows.append(quint64(window->winId()));
        }
        return platform.globalHotkeys().isInputFocusIn(windows);
    };
}

} // namespace vocapel::DesktopServices
