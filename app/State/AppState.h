#pragma once

#include "AlertPresenting.h"
#include "AppServices.h"
#include "BackgroundJobs.h"
#include "Dictation/LiveConnectionTask.h"
#include "Shell/ThemeAssets.h"

#include "Audio/AudioInputDevice.h"
#include "Audio/LevelMeter.h"
#include "Audio/RecorderProtocol.h"
#include "Dictation/AppPhase.h"
#include "Dictation/FileTranscriptionMode.h"
#include "Dictation/Pasting.h"
#include "Dictation/RecordingMode.h"
#include "Dictation/RecordingStateMachine.h"
#include "Dictation/RecordingStyle.h"
#include "Dictation/RetranscriptionDelivery.h"
#include "Guidance/BillingEscalationReason.h"
#include "Guidance/BillingEscalationTracker.h"
#include "Guidance/FailureDialogContent.h"
#include "Guidance/GeminiOutcomeHistory.h"
#include "Guidance/RecordingFailureTracker.h"
#include "Guidance/TierAssessment.h"
#include "Guidance/TierBillingContent.h"
#include "History/DictionaryEntry.h"
#include "History/HistoryRecord.h"
#include "History/UsageCardPolicy.h"
#include "History/UsageSummary.h"
#include "Hotkeys/HotkeySpec.h"
#include "Live/LiveTranscribeClientProtocol.h"
#include "Live/LiveTranscript.h"
#include "Providers/Gemini/GeminiGenerateContext.h"
#include "Providers/ModelCatalog.h"
#include "Providers/RecentAPIError.h"
#include "Reports/MemoryFootprint.h"
#include "Settings/AppConfig.h"
#include "Shell/Launcher/LauncherLayout.h"
#include "Shell/MainPage.h"
#include "Shell/Settings/DesktopSettingsDraft.h"
#include "Shell/Updates/UpdateCheckState.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace vocapel {

class APIKeys;
class AppLogger;
class AudioDurationLoading;
class DataStore;
class ErrorReportModel;
class FailureGuidance;
class FileTranscription;
class FnKeyMonitoring;
class GeminiClientProtocol;
class History;
class HotkeyManaging;
class Hotkeys;
class M4AStreamEncoder;
class InputDeviceListing;
class InputDevices;
class LoginItem;
class OpenAIClientProtocol;
class OutcomeRecorder;
class OutputMuting;
class Pasting;
class Permissions;
class PlatformServices;
class RecordingAudioWriting;
class Retranscription;
class ScreenCapturePermission;
class Shell;
class SoundPlaying;
class WorkspaceOpening;
struct TranscriptionFailure;
struct TranscriptionOutcome;

// A published field: a getter, a setter that stores and emits `<name>Changed` only when
// the value really changed, and the stored value (initialised after the macro).
#define VOCAPEL_STATE_VALUE(Type, name, setter)                                                    \
public:                                                                                            \
    const Type& name() const                                                                       \
    {                                                                                              \
        return m_##name;                                                                           \
    }                                                                                              \
    void setter(const Type& value)                                                                 \
    {                                                                                              \
        publish(m_##name, value, &AppState::name##Changed);                                        \
    }                                                                                              \
                                                                                                   \
private:                                                                                           \
    Type m_##name

// The one long-lived state of the desktop program: configuration, the recording state
// machine and its phase, the floating bar's status, history, dictionary and usage, and the
// state of every other feature, with the services all of them use. Main thread only.
// Each feature adds its operations in a source file of its own (AppStateRecording.cpp,
// AppStateStatus.cpp, ...).
class AppState final : public QObject {
    Q_OBJECT
    friend class DictationJob;

public:
    using SymbolicHotkeyMatch = AppServices::SymbolicHotkeyMatch;
    using SecondsClock = AppServices::SecondsClock;
    using Action = std::function<void()>;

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
    QDateTime currentDate() const { return m_currentDate(); }
    // The reference clock's now.
    double now() const { return m_referenceClock(); }

    // ---- Operations of the state object ----
    // Registers the global hotkeys; a failure is logged and otherwise ignored.
    void start();
    struct ModelChoice {
        QString modelID;
        ModelUse use;
        bool operator==(const ModelChoice&) const = default;
    };
    ModelChoice transcriptionModel(RecordingMode mode, bool forceLiveFallback) const;
    QString resolvedModelForExecution(const QString& modelID, ModelUse use) const;
    GeminiGenerateContext geminiGenerateContext(const QString& mode, double audioSeconds) const;

    // ---- Recording control ----
    void handleHotkeyPressed(RecordingMode mode, double now);
    void handleHotkeyReleased(RecordingMode mode);
    bool canStartFromHotkey(RecordingMode mode);
    void perform(const MachineAction& action, RecordingMode mode);
    // Starts the recorder for `mode` in the background; the outcome comes back queued.
    void startRecording(RecordingMode mode);
    void stopAndProcess();
    void cancel(bool silently);
    void tick(double now);
    void syncPhase();
    void updateStatus(double now);
    void setError(const QString& message, const std::optional<QString>& hint,
        const std::optional<QString>& failedRecordID, bool extendForHint);
    void scheduleRecordingMute(double afterSeconds);
    void beginRecordingMuteIfNeeded();
    void restoreRecordingMuteIfNeeded();
    QString configuredHotkey(RecordingMode mode) const;
    void discardRecordingForFileTranscription();
    void reduceUpdateCheck(const UpdateCheckEvent& event, const QDateTime& now);
    RecordingStyle recordingStyle() const;
    // A chord joined the fn press that started a hold recording: drop it without a notice.
    void cancelRecordingForFnChord();

    // ---- Live dictation ----
    // The client of a new live session for `mode`, or none when the mode's model is not
    // a live model.
    std::shared_ptr<LiveTranscribeClientProtocol> prepareLiveSessionIfNeeded(RecordingMode mode);
    void clearLiveSession();
    void closeAndClearLiveSession();
    void handleLiveEvent(const LiveTranscribeEvent& event);
    // Folds a final or interim event into the published transcript.
    void applyLiveEvent(const LiveTranscribeEvent& event);
    // The live session failed: the recording goes to the batch worker after the stop.
    // Only the first reason of a session counts.
    void markLiveFallback(const QString& reason);
    void logSilentRecording(const QByteArray& audio, double duration);
    bool isLiveSession() const { return m_liveTranscript.has_value(); }

    // ---- Dictation ----
    // Hands a finished recording to transcription. `stream`: the recording's M4A encoded
    // while it ran, whose bytes the upload takes instead of encoding after the stop.
    void process(const QByteArray& audio, double duration, RecordingMode mode,
        bool forceLiveFallback, std::shared_ptr<M4AStreamEncoder> stream = nullptr);
    // Finishes the live session's stream and pastes its transcript, or hands the recording
    // to the batch worker.
    void processLive(const QByteArray& audio, double duration);

    // ---- Hotkey actions ----
    // Opens or closes the launcher panel.
    void toggleLauncher();
    // Closes an open launcher and asks the windows to hide its panel
    // (launcherCloseRequested); nothing when it is closed.
    void closeLauncher(bool thenActivatePrevious);
    // Starts a screenshot.
    void startScreenshot();

    // ---- Shell ----
    void watchMemory(double now);

    // ---- Published: configuration, recording and dictation ----
    const AppConfig& config() const { return m_config; }
    // Runs the configuration observer.
    void setConfig(const AppConfig& config);
    const QString& statusText() const { return m_statusText; }
    // Runs the status observer.
    void setStatusText(const QString& text);
    const Action& floatingBarClickAction() const { return m_floatingBarClickAction; }
    void setFloatingBarClickAction(Action action);

    VOCAPEL_STATE_VALUE(AppPhase, phase, setPhase){AppPhase::idle()};
    VOCAPEL_STATE_VALUE(std::optional<QString>, statusHint, setStatusHint);
    VOCAPEL_STATE_VALUE(double, recordingSeconds, setRecordingSeconds){0};
    VOCAPEL_STATE_VALUE(
        std::optional<QString>, floatingBarRetryRecordID, setFloatingBarRetryRecordID);
    VOCAPEL_STATE_VALUE(std::optional<LiveTranscript>, liveTranscript, setLiveTranscript);

    // ---- Published: shell, settings ----
    VOCAPEL_STATE_VALUE(DesktopSettingsDraft, settingsDraft, setSettingsDraft){
        AppConfig::defaults()};

    // ---- Published: update check, launcher ----
    VOCAPEL_STATE_VALUE(UpdateCheckState, updateCheck, setUpdateCheck);
    VOCAPEL_STATE_VALUE(
        std::optional<QString>, dismissedUpdateBannerVersion, setDismissedUpdateBannerVersion);
    VOCAPEL_STATE_VALUE(LauncherLayout, launcherLayout, setLauncherLayout){
        LauncherLayout::defaultLayout()};
    VOCAPEL_STATE_VALUE(bool, isLauncherVisible, setIsLauncherVisible){false};
    VOCAPEL_STATE_VALUE(std::optional<int>, launcherSelectedIndex, setLauncherSelectedIndex);
    VOCAPEL_STATE_VALUE(
        std::optional<QString>, launcherCompletedCardID, setLauncherCompletedCardID);
    VOCAPEL_STATE_VALUE(bool, launcherPresentationVisible, setLauncherPresentationVisible){false};
    VOCAPEL_STATE_VALUE(std::optional<QString>, launcherSaveError, setLauncherSaveError);

public:
    // ---- Plain fields of the recording core ----
    RecordingStateMachine machine;
    // A recorder start, a selection capture, a transcription or a retranscription runs.
    bool busy = false;
    bool recordingStartPending = false;
    // A cancel arrived while the start was pending; the start cleans itself up.
    bool recordingStartCanceled = false;
    QString editTarget;
    std::optional<QUuid> processingToken;
    // The pause before the one retry of a request Gemini answered as blocked.
    int blockedRetryDelayMilliseconds = 2000;
    std::optional<QUuid> recordingMuteToken;
    // This program muted the default output and must unmute it.
    bool shouldRestoreRecordingMute = false;
    std::optional<QString> lastWarningStatusText;
    // Input levels for the floating bar's waveform; the same object for the whole run.
    LevelMeter levelMeter;
    // The current recording's M4A, encoded from its chunks as they arrive; dropped with a
    // recording that is not transcribed.
    std::shared_ptr<M4AStreamEncoder> recordingStream;

    // ---- Plain fields of the live session ----
    std::shared_ptr<LiveTranscribeClientProtocol> activeLiveClient;
    // The job that opens the session; released, not stopped, by clearLiveSession().
    std::shared_ptr<LiveConnectionTask> liveConnectionTask;
    // The identity of the current session: the work of an older one is dropped.
    std::optional<QUuid> liveSessionToken;
    bool liveFallbackActive = false;
    std::optional<double> liveSessionStartedAt;
    std::optional<double> liveSetupStartedAt;
    int liveFinalCount = 0;
    int liveInterimCount = 0;
    bool liveGoAwayPending = false;

    // ---- Plain fields of other features ----
    std::optional<double> lastMemorySampleAt;
    int memoryStep = 0;
    QDateTime launchDate;

    bool screenshotInProgress = false;

    // ---- Shell: memory ----
    using MemorySampler = std::function<std::optional<MemoryFootprintSample>()>;
    // At most once a minute: logs when the footprint first reaches a new whole GiB.
    void watchMemory(double now, const MemorySampler& sample);
    QString memoryDiagnosticsSummary() const;
    QString memoryPhaseName() const;

    // ---- Reports ----
    // The manual error report, one for the run, made with the user's home directory and
    // login name.
    ErrorReportModel& errorReport() const { return *m_errorReport; }
    // The error text a report carries: the recent API error's message, else the last
    // warning status line; none when neither exists.
    std::optional<QString> reportErrorText() const;
    // Stores the normalized crash-report preference the user chose in the crash alert and
    // saves the configuration; a failed save is logged and leaves the configuration as it was.
    void applyCrashReportPolicyFromPrompt(const QString& policy);

    // Where questions and alerts are shown.
    AlertPresenting& alerts() const { return *m_alerts; }

private:
    void installSoundPlayerSources();

public:
signals:
    void configChanged();
    void statusTextChanged();
    void floatingBarClickActionChanged();
    void phaseChanged();
    void statusHintChanged();
    void recordingSecondsChanged();
    void floatingBarRetryRecordIDChanged();
    void liveTranscriptChanged();
    void settingsDraftChanged();
    void updateCheckChanged();
    void dismissedUpdateBannerVersionChanged();
    void launcherLayoutChanged();
    void isLauncherVisibleChanged();
    void launcherSelectedIndexChanged();
    void launcherCompletedCardIDChanged();
    void launcherPresentationVisibleChanged();
    void launcherSaveErrorChanged();

    // A finished recording was handed to transcription.
    void recordingHandedOver(
        const QByteArray& audio, double duration, RecordingMode mode, bool forceLiveFallback);

    // ---- Requests to the windows; the shell connects to them ----
    // The launcher panel should show `layout`.
    void launcherOpenRequested(const LauncherLayout& layout);
    // The launcher panel should hide; `reactivatePrevious`: the application that was active
    // before it opened becomes active again.
    void launcherCloseRequested(bool reactivatePrevious);
    // An update check should start.
    void updateCheckRequested();

private:
    template <typename T, typename Signal> void publish(T& field, const T& value, Signal changed)
    {
        if (field == value)
            return;
        field = value;
        emit(this->*changed)();
    }

    void log(const QString& line) const;
    // The steps of processLive after the connection job has ended.
    void completeLive(
        const QUuid& token, const QByteArray& audio, double duration, double startedAt);
    void finishLiveStream(const QUuid& token, const QByteArray& audio, double duration,
        double startedAt, const LiveTranscribeMetrics& metrics);
    void storeLiveText(const QUuid& token, const QByteArray& audio, const QString& text,
        double duration, double startedAt);
    void keepEmptyLiveRecording(const QUuid& token, const QByteArray& audio, double duration);
    // Ends a live completion when its token is current.
    void finishLiveCompletion(const QUuid& token);
    void silenceCheckedFallback(const QByteArray& audio, double duration);
    // Stops the recorder of a start that was canceled while it ran, and resets the flags.
    void cleanUpPendingStart();
    void captureSelectionThenRecord();
    void finishStart(RecordingMode mode, std::exception_ptr failure);
    QString idleHotkeyLabel() const;
    void showFailureOfStart(std::exception_ptr failure);
    void loadLauncherLayout();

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
    LiveClientFactory m_liveClientFactory;
    std::function<QDateTime()> m_currentDate;
    PlatformServices& m_platform;
    SecondsClock m_referenceClock;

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

    AppConfig m_config;
    QString m_statusText;
    Action m_floatingBarClickAction;

    // A child of the state, built with it.
    ErrorReportModel* m_errorReport;
    ErrorReportModel* createErrorReport(ErrorReportModel::Environment environment);

    // Declared last: destroyed first, so no job outcome arrives into a half-destroyed state.
    BackgroundJobs m_jobs{4};
};

#undef VOCAPEL_STATE_VALUE

} // namespace vocapel
