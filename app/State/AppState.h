#pragma once

#include "AlertPresenting.h"
#include "AppServices.h"
#include "BackgroundJobs.h"

#include "Dictation/RecordingMode.h"
#include "Foundation/Clock.h"
#include "Providers/Gemini/GeminiGenerateContext.h"
#include "Providers/ModelCatalog.h"
#include "Settings/AppConfig.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace vocapel {

class APIKeys;
class AppLogger;
class AudioDurationLoading;
class DataStore;
class DictationSession;
class FailureGuidance;
class FileTranscription;
class GeminiClientProtocol;
class History;
class Hotkeys;
class InputDeviceListing;
class InputDevices;
class Launcher;
class LoginItem;
class OpenAIClientProtocol;
class OutputMuting;
class Pasting;
class Permissions;
class PlatformServices;
class RecordingAudioWriting;
class Reports;
class Retranscription;
class Screenshot;
class Settings;
class Shell;
class SoundPlaying;
class Updates;
class WorkspaceOpening;

// The one long-lived state of the desktop program: the configuration and the services, and
// the feature objects it builds over them and gives out (the dictation session, hotkeys,
// keys, history, failure guidance, ...). Main thread only.
class AppState final : public QObject {
    Q_OBJECT

public:
    // Throws std::invalid_argument naming the first empty field of `services`. The
    // platform services must outlive the state.
    explicit AppState(const AppServices& services, QObject* parent = nullptr);
    ~AppState() override;

    // ---- Services ----
    DataStore& store() const { return *m_store; }
    AppLogger& logger() const { return *m_logger; }
    RecorderProtocol& recorder() const { return *m_recorder; }
    GeminiClientProtocol& gemini() const { return *m_gemini; }
    OpenAIClientProtocol& openAI() const { return *m_openAI; }
    Pasting& paster() const { return *m_paster; }
    SoundPlaying& sound() const { return *m_sound; }
    WorkspaceOpening& workspace() const { return *m_workspace; }
    RecordingAudioWriting& audioUploadWriter() const { return *m_audioUploadWriter; }
    AudioDurationLoading& audioDurationLoader() const { return *m_audioDurationLoader; }
    OutputMuting& outputMuter() const { return *m_outputMuter; }
    InputDeviceListing& inputDeviceListing() const { return *m_inputDeviceListing; }
    BackgroundJobs& jobs() { return m_jobs; }

    // ---- Features ----
    InputDevices& devices() const { return *m_devices; }
    Hotkeys& hotkeys() const { return *m_hotkeysFeature; }
    APIKeys& keys() const { return *m_keys; }
    LoginItem& loginItem() const { return *m_loginItem; }
    Permissions& permissions() const { return *m_permissions; }
    FailureGuidance& failures() const { return *m_failures; }
    History& history() const { return *m_historyFeature; }
    FileTranscription& fileTranscription() const { return *m_fileTranscription; }
    Retranscription& retranscription() const { return *m_retranscription; }
    Shell& shell() const { return *m_shell; }
    DictationSession& dictation() const { return *m_dictation; }
    Reports& reports() const { return *m_reports; }
    Launcher& launcher() const { return *m_launcher; }
    Screenshot& screenshot() const { return *m_screenshot; }
    Updates& updates() const { return *m_updates; }
    Settings& settings() const { return *m_settings; }
    QDateTime currentDate() const { return m_clock->currentDate(); }
    // The reference clock's now.
    double now() const { return m_clock->referenceSeconds(); }

    // ---- Operations of the state object ----
    // Registers the global hotkeys; a failure is logged and otherwise ignored.
    void start();
    // The once-a-second step of every feature that keeps time.
    void tick(double now);
    // Whether a tick would change anything now: a phase is under way or shown, or an update
    // check runs. At rest nothing needs one.
    bool needsTick() const;
    struct ModelChoice {
        QString modelID;
        ModelUse use;
        bool operator==(const ModelChoice&) const = default;
    };
    ModelChoice transcriptionModel(RecordingMode mode, bool forceLiveFallback) const;
    QString resolvedModelForExecution(const QString& modelID, ModelUse use) const;
    GeminiGenerateContext geminiGenerateContext(const QString& mode, double audioSeconds) const;

    // Where questions and alerts are shown.
    AlertPresenting& alerts() const { return *m_alerts; }

    // ---- Published: configuration ----
    const AppConfig& config() const { return m_config; }
    // Runs the configuration observer.
    void setConfig(const AppConfig& config);

private:
    void installSoundPlayerSources();

public:
signals:
    void configChanged();

private:
    template <typename T, typename Signal> void publish(T& field, const T& value, Signal changed)
    {
        if (field == value)
            return;
        field = value;
        emit(this->*changed)();
    }

    void log(const QString& line) const;

    std::shared_ptr<AlertPresenting> m_alerts;
    // Services. The recorder is declared after the listing and the logger it may refer to.
    std::shared_ptr<DataStore> m_store;
    std::shared_ptr<AppLogger> m_logger;
    std::shared_ptr<InputDeviceListing> m_inputDeviceListing;
    std::shared_ptr<RecorderProtocol> m_recorder;
    std::shared_ptr<GeminiClientProtocol> m_gemini;
    std::shared_ptr<Pasting> m_paster;
    std::shared_ptr<OpenAIClientProtocol> m_openAI;
    std::shared_ptr<SoundPlaying> m_sound;
    std::shared_ptr<RecordingAudioWriting> m_audioUploadWriter;
    std::shared_ptr<OutputMuting> m_outputMuter;
    std::shared_ptr<AudioDurationLoading> m_audioDurationLoader;
    std::shared_ptr<WorkspaceOpening> m_workspace;
    PlatformServices& m_platform;
    std::shared_ptr<Clock> m_clock;

    // Children of the state, built with it.
    InputDevices* m_devices = nullptr;
    Hotkeys* m_hotkeysFeature = nullptr;
    APIKeys* m_keys = nullptr;
    LoginItem* m_loginItem = nullptr;
    Permissions* m_permissions = nullptr;
    FailureGuidance* m_failures = nullptr;
    History* m_historyFeature = nullptr;
    FileTranscription* m_fileTranscription = nullptr;
    Retranscription* m_retranscription = nullptr;
    Shell* m_shell = nullptr;
    DictationSession* m_dictation = nullptr;
    Reports* m_reports = nullptr;
    Launcher* m_launcher = nullptr;
    Screenshot* m_screenshot = nullptr;
    Updates* m_updates = nullptr;
    Settings* m_settings = nullptr;
    AppConfig m_config;

    // Declared last: destroyed first, so no job outcome arrives into a half-destroyed state.
    BackgroundJobs m_jobs{4};
};

} // namespace vocapel
