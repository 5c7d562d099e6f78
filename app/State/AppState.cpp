#include "AppState.h"

#include "Audio/InputDevices.h"
#include "Dictation/DictationSession.h"
#include "Failures/FailureGuidance.h"
#include "Foundation/Clock.h"
#include "Foundation/ErrorDescription.h"
#include "History/History.h"
#include "Hotkeys/Hotkeys.h"
#include "Keys/APIKeys.h"
#include "Reports/Reports.h"
#include "Shell/Launcher/Launcher.h"
#include "Shell/LoginItem.h"
#include "Shell/Permissions.h"
#include "Shell/Screenshot/Screenshot.h"
#include "Shell/Screenshot/ScreenshotEditorWindowController.h"
#include "Shell/Settings/Settings.h"
#include "Shell/Shell.h"
#include "Shell/Updates/Updates.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"
#include "Storage/KeychainStoreProtocol.h"
#include "Transcription/FileTranscription.h"
#include "Transcription/Retranscription.h"
#include "platform/PlatformServices.h"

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
    , m_alerts(complete(services).alerts)
    , m_store(services.store)
    , m_logger(services.logger)
    , m_inputDeviceListing(services.inputDevices)
    , m_recorder(services.recorder)
    , m_gemini(services.gemini)
    , m_paster(services.paster)
    , m_openAI(services.openAI)
    , m_sound(services.sound)
    , m_audioUploadWriter(services.audioUploadWriter)
    , m_outputMuter(services.outputMuter)
    , m_audioDurationLoader(services.audioDurationLoader)
    , m_workspace(services.workspace)
    , m_platform(*services.platform)
    , m_clock(services.clock)
{
    m_devices = new InputDevices(m_inputDeviceListing, m_logger, this);
    m_hotkeysFeature = new Hotkeys(*this, services.hotkeys, services.fnMonitor, services.captureTap,
        services.systemShortcuts, services.activity, m_platform.globalHotkeys(), m_logger, this);
    m_keys = new APIKeys(*this, services.geminiKeychain, services.openAIKeychain,
        services.keyTester, m_store, services.alerts, m_logger, this);
    m_loginItem = new LoginItem(*this, services.loginItems, this);
    m_permissions = new Permissions(*m_hotkeysFeature, m_platform.keyEvents(),
        services.screenCapturePermission, services.settingsPanels, this);
    m_failures = new FailureGuidance(*this, m_store, m_logger, m_clock, this);
    m_historyFeature = new History(m_store, m_paster, m_alerts, m_clock, m_jobs, this);
    m_fileTranscription = new FileTranscription(*this, m_store, m_audioDurationLoader, m_gemini,
        m_openAI, m_paster, m_sound, m_logger, this);
    m_retranscription = new Retranscription(*this, m_store, m_gemini, m_openAI,
        services.geminiKeychain, services.openAIKeychain, m_paster, m_sound, m_logger, this);
    m_shell = new Shell(
        *this, *m_historyFeature, *m_devices, m_store, m_logger, m_alerts, services.screen, this);
    connect(m_historyFeature, &History::infoNoticeRequested, m_shell, &Shell::showInfoNotice);
    connect(m_historyFeature, &History::errorNoticeRequested, m_shell, &Shell::showErrorNotice);
    m_dictation = new DictationSession(*this, services, m_jobs, this);
    m_reports = new Reports(*this, m_store, m_logger, m_recorder, *m_historyFeature, *m_failures,
        m_clock, services.errorReport, this);
    m_launcher = new Launcher(*this,
        {services.launcherStore ? services.launcherStore : m_store, m_paster, m_workspace, m_logger,
            services.timer},
        this);
    // Without an editor of its own the tool annotates in its own window.
    std::shared_ptr<ScreenshotEditorPresenting> editor = services.screenshotEditor;
    if (!editor)
        editor = std::make_shared<ScreenshotEditorWindowController>(nullptr, m_clock, m_alerts);
    m_screenshot = new Screenshot(*this,
        {services.screenshots, services.screenshotSession, services.screenshotPopup, editor,
            services.screenCapturePermission, m_logger, services.timer},
        this);
    m_updates = new Updates(this);
    m_settings = new Settings(*this, this);

    setConfig(m_store->loadConfig());
    m_settings->setSettingsDraft(DesktopSettingsDraft(m_config));
    m_shell->applyZoom(m_config.uiScale, false);
    installSoundPlayerSources();
    m_launcher->loadLauncherLayout();
    try {
        m_store->cleanupOrphanedRecordings();
    } catch (const std::exception& error) {
        log(QStringLiteral("recordings orphan cleanup FAILED: ") + ErrorDescription::of(error));
    }
    m_failures->loadGeminiOutcomes();
    m_historyFeature->refreshAll();
    m_failures->updateTierAssessment(currentDate(), std::nullopt);
    m_devices->refresh();
    m_keys->importEnvironmentOpenAIKey();
    m_keys->refreshOpenAIKeyStatus();
    m_keys->refreshAPIKeyStatus();
    m_permissions->refreshAccessibilityPermissionStatus();
    m_dictation->updateStatus(now());
}

AppState::~AppState() = default;

void AppState::log(const QString& line) const
{
    m_logger->log(line);
}

void AppState::setConfig(const AppConfig& config)
{
    const AppConfig previous = m_config;
    publish(m_config, config, &AppState::configChanged);
    m_settings->followConfig(previous, m_config);
}

void AppState::start()
{
    try {
        m_hotkeysFeature->registerHotkeys(m_config, true);
    } catch (const std::exception& error) {
        log(QStringLiteral("hotkey registration FAILED: ") + ErrorDescription::of(error));
    }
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
    return ModelCatalog::defaultModelID(use, m_keys->hasOpenAIKey());
}

GeminiGenerateContext AppState::geminiGenerateContext(
    const QString& mode, double audioSeconds) const
{
    // The sink may outlive the state (a request still running at quit): it holds the
    // logger, not the state.
    return GeminiGenerateContext(
        mode, audioSeconds, [logger = m_logger](const QString& line) { logger->log(line); });
}

} // namespace vocapel
