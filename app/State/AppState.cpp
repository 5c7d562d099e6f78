#include "AppState.h"

#include "Audio/AudioRecorder.h"
#include "Audio/InputDevices.h"
#include "Dictation/KeyEventPoster.h"
#include "Dictation/Paster.h"
#include "Dictation/SystemPasteboard.h"
#include "Foundation/ErrorDescription.h"
#include "Foundation/ReferenceClock.h"
#include "Hotkeys/Capture/HotkeyCaptureTapping.h"
#include "Hotkeys/FnKeyMonitor.h"
#include "Hotkeys/GlobalHotkeyManager.h"
#include "Hotkeys/HotkeyCaptureTap.h"
#include "Hotkeys/Hotkeys.h"
#include "Hotkeys/SystemShortcuts.h"
#include "Live/LiveTranscribeClient.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/Keys/APIKeyStartupPolicy.h"
#include "Providers/Keys/EnvironmentKeyError.h"
#include "Providers/OpenAI/OpenAIError.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"
#include "Storage/KeychainStoreProtocol.h"
#include "platform/KeyEventBackend.h"
#include "platform/PlatformServices.h"

#include <QGuiApplication>
#include <QScreen>

namespace vocapel {

namespace {

std::shared_ptr<RecorderProtocol> defaultRecorder(
    const std::shared_ptr<InputDeviceListing>& inputDevices,
    const std::shared_ptr<AppLogger>& logger)
{
    // The recorder keeps both by reference: its deleter keeps them alive as long as it is.
    return std::shared_ptr<RecorderProtocol>(new AudioRecorder(*inputDevices, *logger),
        [inputDevices, logger](RecorderProtocol* recorder) { delete recorder; });
}

std::optional<QSizeF> mainScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return QSizeF(screen->availableGeometry().size());
}

} // namespace

AppState::AppState(std::shared_ptr<DataStore> store, std::shared_ptr<RecorderProtocol> recorder,
    std::shared_ptr<GeminiClientProtocol> gemini, std::shared_ptr<Pasting> paster,
    std::shared_ptr<KeychainStoreProtocol> keychain, std::shared_ptr<OpenAIClientProtocol> openAI,
    std::shared_ptr<KeychainStoreProtocol> openAIKeychain,
    std::shared_ptr<APIKeyTesterProtocol> keyTester, std::shared_ptr<HotkeyManaging> hotkeys,
    std::shared_ptr<FnKeyMonitoring> fnMonitor, std::shared_ptr<HotkeyCaptureTapping> captureTap,
    SymbolicHotkeyMatch symbolicHotkeyMatch, std::function<bool()> isApplicationActive,
    std::shared_ptr<SoundPlaying> sound, std::shared_ptr<RecordingAudioWriting> audioUploadWriter,
    std::shared_ptr<LoginItemServicing> loginItems,
    std::shared_ptr<InputDeviceListing> inputDevices, std::shared_ptr<OutputMuting> outputMuter,
    std::shared_ptr<AudioDurationLoading> audioDurationLoader,
    std::shared_ptr<WorkspaceOpening> workspace,
    std::shared_ptr<LauncherLayoutStoring> launcherStore,
    std::shared_ptr<ScreenCapturePermission> screenCapturePermission,
    std::shared_ptr<ScreenshotSessioning> screenshotSession,
    std::shared_ptr<ScreenshotServicing> screenshotService,
    std::shared_ptr<ScreenshotPopupPresenting> screenshotPopup,
    std::shared_ptr<ScreenshotEditorPresenting> screenshotEditor,
    LiveClientFactory liveClientFactory, std::function<QDateTime()> currentDate,
    ScreenSizeProvider screenSizeProvider, ConfigSaver zoomConfigSaver,
    ConfigSaver mainWindowSizeConfigSaver, ConfigSaver themeConfigSaver, PlatformServices& platform,
    std::shared_ptr<AppLogger> logger, SecondsClock referenceClock, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_logger(logger ? std::move(logger) : m_store->logger())
    , m_inputDeviceListing(std::move(inputDevices))
    , m_recorder(recorder ? std::move(recorder) : defaultRecorder(m_inputDeviceListing, m_logger))
    , m_gemini(std::move(gemini))
    , m_paster(paster ? std::move(paster)
                      : std::make_shared<Paster>(std::make_unique<SystemPasteboard>(),
                          std::make_unique<KeyEventPoster>(platform.keyEvents(), m_logger.get())))
    , m_keychain(std::move(keychain))
    , m_openAI(std::move(openAI))
    , m_openAIKeychain(std::move(openAIKeychain))
    , m_keyTester(std::move(keyTester))
    , m_hotkeys(hotkeys ? std::move(hotkeys)
                        : std::make_shared<GlobalHotkeyManager>(platform.globalHotkeys()))
    , m_fnMonitor(fnMonitor ? std::move(fnMonitor) : std::make_shared<FnKeyMonitor>())
    , m_captureTap(captureTap ? std::move(captureTap)
                              : std::make_shared<HotkeyCaptureTap>(platform.globalHotkeys()))
    , m_symbolicHotkeyMatch(symbolicHotkeyMatch
              ? std::move(symbolicHotkeyMatch)
              : [](const HotkeySpec& spec) { return SystemShortcuts::match(spec); })
    // Empty: the hotkeys ask the desktop themselves.
    , m_isApplicationActive(std::move(isApplicationActive))
    , m_sound(std::move(sound))
    , m_audioUploadWriter(std::move(audioUploadWriter))
    , m_loginItems(std::move(loginItems))
    , m_outputMuter(std::move(outputMuter))
    , m_audioDurationLoader(std::move(audioDurationLoader))
    , m_workspace(std::move(workspace))
    , m_launcherStore(std::move(launcherStore))
    , m_screenCapturePermission(std::move(screenCapturePermission))
    , m_screenshotSession(std::move(screenshotSession))
    , m_screenshotService(std::move(screenshotService))
    , m_screenshotPopup(std::move(screenshotPopup))
    , m_screenshotEditor(std::move(screenshotEditor))
    , m_liveClientFactory(liveClientFactory
              ? std::move(liveClientFactory)
              : LiveTranscribeClient::factory(
                  [logger = m_logger](const QString& line) { logger->log(line); }))
    , m_currentDate(
          currentDate ? std::move(currentDate) : [] { return QDateTime::currentDateTimeUtc(); })
    , m_screenSizeProvider(screenSizeProvider ? std::move(screenSizeProvider) : mainScreenSize)
    , m_platform(platform)
    , m_referenceClock(referenceClock ? std::move(referenceClock) : ReferenceClock::now)
{
    const auto saveThroughStore
        = [store = m_store](const AppConfig& config) { store->saveConfig(config); };
    m_zoomConfigSaver = zoomConfigSaver ? std::move(zoomConfigSaver) : saveThroughStore;
    m_mainWindowSizeConfigSaver
        = mainWindowSizeConfigSaver ? std::move(mainWindowSizeConfigSaver) : saveThroughStore;
    m_themeConfigSaver = themeConfigSaver ? std::move(themeConfigSaver) : saveThroughStore;
    launchDate = m_currentDate();
    m_devices = new InputDevices(m_inputDeviceListing, m_logger, this);
    m_hotkeysFeature = new Hotkeys(*this, m_hotkeys, m_fnMonitor, m_captureTap,
        m_symbolicHotkeyMatch, m_isApplicationActive, platform.globalHotkeys(), m_logger, this);

    setConfig(m_store->loadConfig());
    setSettingsDraft(DesktopSettingsDraft(m_config));
    applyZoom(m_config.uiScale, false);
    installSoundPlayerSources();
    loadLauncherLayout();
    try {
        m_store->cleanupOrphanedRecordings();
    } catch (const std::exception& error) {
        log(QStringLiteral("recordings orphan cleanup FAILED: ") + ErrorDescription::of(error));
    }
    loadGeminiOutcomes();
    refreshAll();
    updateTierAssessment(m_currentDate(), std::nullopt);
    m_devices->refresh();
    importEnvironmentOpenAIKey();
    refreshOpenAIKeyStatus();
    refreshAPIKeyStatus();
    refreshAccessibilityPermissionStatus();
    updateStatus(now());
}

AppState::~AppState() = default;

void AppState::log(const QString& line) const
{
    m_logger->log(line);
}

void AppState::setConfig(const AppConfig& config)
{
    const DesktopSettingsDraft previousDraft(m_config);
    publish(m_config, config, &AppState::configChanged);
    // The draft is replaced only when something the settings page shows changed, so a
    // configuration saved by another feature does not throw away the user's edits.
    const DesktopSettingsDraft draft(m_config);
    if (draft != previousDraft)
        setSettingsDraft(draft);
}

void AppState::setStatusText(const QString& text)
{
    if (text.startsWith(QStringLiteral("⚠")))
        lastWarningStatusText = text;
    publish(m_statusText, text, &AppState::statusTextChanged);
}

void AppState::setFloatingBarClickAction(Action action)
{
    if (!action && !m_floatingBarClickAction)
        return;
    m_floatingBarClickAction = std::move(action);
    emit floatingBarClickActionChanged();
}

void AppState::start()
{
    try {
        m_hotkeysFeature->registerHotkeys(m_config, true);
    } catch (const std::exception& error) {
        log(QStringLiteral("hotkey registration FAILED: ") + ErrorDescription::of(error));
    }
}

QString AppState::apiKey(ModelProvider provider)
{
    return storedAPIKey(provider, *m_keychain, *m_openAIKeychain);
}

QString AppState::storedAPIKey(ModelProvider provider, KeychainStoreProtocol& geminiKeychain,
    KeychainStoreProtocol& openAIKeychain)
{
    KeychainStoreProtocol& keychain
        = provider == ModelProvider::gemini ? geminiKeychain : openAIKeychain;
    if (const std::optional<QString> key = APIKeyStartupPolicy::normalized(keychain.value()))
        return *key;
    if (provider == ModelProvider::gemini)
        throw GeminiError::api(QStringLiteral("Gemini APIキーが設定されていません"));
    throw OpenAIError::missingAPIKey();
}

std::optional<ModelProvider> AppState::missingKeyProvider(
    const QString& modelID, ModelUse use) const
{
    const bool hasOpenAI = m_hasOpenAIKey;
    const bool hasGemini = m_hasAPIKey;
    const ModelSelection configured = ModelCatalog::selection(modelID, use);
    const QString effectiveID
        = configured.preset ? configured.preset->id : ModelCatalog::defaultModelID(use, hasOpenAI);
    const ModelSelection effective = ModelCatalog::selection(effectiveID, use);
    const ModelProvider provider
        = effective.preset ? effective.preset->provider : ModelProvider::gemini;

    if (!hasOpenAI && !hasGemini)
        return configured.isRecommended() ? ModelProvider::openai : provider;
    const bool hasKey = provider == ModelProvider::openai ? hasOpenAI : hasGemini;
    if (hasKey)
        return std::nullopt;
    return provider;
}

AppState::ModelChoice AppState::transcriptionModel(RecordingMode mode, bool forceLiveFallback) const
{
    switch (mode.kind) {
    case RecordingMode::Kind::dictate:
        return {forceLiveFallback ? ModelCatalog::recommendedModelID() : m_config.model,
            ModelUse::dictate};
    case RecordingMode::Kind::edit:
        return {m_config.editModel, ModelUse::edit};
    case RecordingMode::Kind::custom: {
        const QStringList models = AppConfig::normalizedCustomModels(m_config.customModels);
        const QString model = mode.slot >= 0 && mode.slot < models.size()
            ? models.at(mode.slot)
            : QStringLiteral("default");
        return {model, ModelUse::custom};
    }
    }
    return {m_config.model, ModelUse::dictate};
}

QString AppState::resolvedModelForExecution(const QString& modelID, ModelUse use) const
{
    const ModelSelection selection = ModelCatalog::selection(modelID, use);
    if (selection.preset)
        return selection.preset->id;
    return ModelCatalog::defaultModelID(use, m_hasOpenAIKey);
}

GeminiGenerateContext AppState::geminiGenerateContext(
    const QString& mode, double audioSeconds) const
{
    // The sink may outlive the state (a request still running at quit): it holds the
    // logger, not the state.
    return GeminiGenerateContext(
        mode, audioSeconds, [logger = m_logger](const QString& line) { logger->log(line); });
}

void AppState::importEnvironmentOpenAIKey()
{
    std::optional<QString> stored;
    try {
        stored = APIKeyStartupPolicy::normalized(m_openAIKeychain->value());
    } catch (const std::exception&) {
        // An unreadable item counts as none.
    }
    if (stored)
        return;
    std::optional<QString> key;
    try {
        key = APIKeyStartupPolicy::normalized(m_store->environmentOpenAIAPIKey());
    } catch (const EnvironmentKeyError&) {
        // An unusable ".env" key counts as none; the launch has told the user about it.
        return;
    }
    if (!key)
        return;
    try {
        m_openAIKeychain->set(*key);
    } catch (const std::exception&) {
        // The key stays in ".env"; the next launch tries again.
    }
}

} // namespace vocapel
