#include "AppState.h"

#include "Audio/InputDevices.h"
#include "Foundation/ErrorDescription.h"
#include "Hotkeys/Capture/HotkeyCaptureTapping.h"
#include "Hotkeys/Hotkeys.h"
#include "platform/PlatformServices.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/Keys/APIKeyStartupPolicy.h"
#include "Providers/Keys/EnvironmentKeyError.h"
#include "Providers/OpenAI/OpenAIError.h"
#include "Reports/ErrorReportModel.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"
#include "Storage/KeychainStoreProtocol.h"
#include "Transcription/FileTranscription.h"
#include "Transcription/Retranscription.h"

#include <QGuiApplication>

namespace vocapel {

namespace {

const AppServices& complete(const AppServices& services)
{
    services.requireComplete();
    return services;
}

} // namespace

AppState::AppState(const AppServices& services, QObject* parent)
    : QObject(parent)
    // The first field taken from the services: an incomplete set is refused before any.
    , alerts(complete(services).alerts)
    , m_store(services.store)
    , m_logger(services.logger)
    , m_inputDeviceListing(services.inputDevices)
    , m_recorder(services.recorder)
    , m_gemini(services.gemini)
    , m_paster(services.paster)
    , m_keychain(services.geminiKeychain)
    , m_openAI(services.openAI)
    , m_openAIKeychain(services.openAIKeychain)
    , m_keyTester(services.keyTester)
    , m_sound(services.sound)
    , m_audioUploadWriter(services.audioUploadWriter)
    , m_loginItems(services.loginItems)
    , m_outputMuter(services.outputMuter)
    , m_audioDurationLoader(services.audioDurationLoader)
    , m_workspace(services.workspace)
    , m_screenCapturePermission(services.screenCapturePermission)
    , m_liveClientFactory(services.liveClientFactory)
    , m_currentDate(services.currentDate)
    , m_screenSizeProvider(services.screenSize)
    , m_zoomConfigSaver(services.zoomConfigSaver)
    , m_mainWindowSizeConfigSaver(services.mainWindowSizeConfigSaver)
    , m_themeConfigSaver(services.themeConfigSaver)
    , m_platform(*services.platform)
    , m_referenceClock(services.referenceClock)
    , m_errorReport(createErrorReport(services.errorReport))
{
    launchDate = m_currentDate();
    m_devices = new InputDevices(m_inputDeviceListing, m_logger, this);
    m_hotkeysFeature = new Hotkeys(*this, services.hotkeys, services.fnMonitor,
        services.captureTap, services.symbolicHotkeyMatch, services.isApplicationActive,
        m_platform.globalHotkeys(), m_logger, this);
    m_fileTranscription = new FileTranscription(*this, m_store, m_audioDurationLoader, m_gemini,
        m_openAI, m_paster, m_sound, m_logger, this);
    m_retranscription = new Retranscription(*this, m_store, m_gemini, m_openAI, m_keychain,
        m_openAIKeychain, m_paster, m_sound, m_logger, this);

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
