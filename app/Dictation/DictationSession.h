#pragma once

#include "Dictation/LiveConnectionTask.h"
#include "State/Published.h"

#include "Audio/LevelMeter.h"
#include "Dictation/AppPhase.h"
#include "Dictation/RecordingMode.h"
#include "Dictation/RecordingStateMachine.h"
#include "Dictation/RecordingStyle.h"
#include "Live/LiveTranscribeClientProtocol.h"
#include "Live/LiveTranscript.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUuid>
#include <exception>
#include <memory>
#include <optional>

namespace vocapel {

class AppLogger;
class AppState;
class BackgroundJobs;
class DataStore;
class GeminiClientProtocol;
class LiveClientMaking;
class M4AStreamEncoder;
class OpenAIClientProtocol;
class OutputMuting;
class Pasting;
class RecorderProtocol;
class RecordingMute;
class RecordingAudioWriting;
class SoundPlaying;
struct AppServices;

// One dictation at a time: the hotkey's recording, its hand-over to transcription (batch
// or live), muting the output while it records, and the floating bar's phase and status
// line, which every road that pastes (the job, the live session, a retranscription) ends
// through. Main thread only.
class DictationSession final : public QObject {
    Q_OBJECT

public:
    // `state`: the configuration, the clocks, the model choice and the other features
    // (devices, hotkeys, keys, failures, history, pages). Jobs run on `jobs` with the
    // session as their context: an outcome that comes back after it is gone is dropped.
    DictationSession(
        AppState& state, const AppServices& services, BackgroundJobs& jobs, QObject* parent);
    ~DictationSession() override;

    // ---- Recording control ----
    void handleHotkeyPressed(RecordingMode mode, double now);
    void handleHotkeyReleased(RecordingMode mode);
    // A toggle press of `mode`'s hotkey, whatever the style (the menu's dictation item, a
    // launcher card).
    void toggleRecording(RecordingMode mode = RecordingMode::dictate());
    // False, with the reason shown, when a press of `mode` must not start a recording.
    bool canStartFromHotkey(RecordingMode mode);
    void stopAndProcess();
    void cancel(bool silently);
    // A chord joined the fn press that started a hold recording: drop it without a notice.
    void cancelRecordingForFnChord();
    void discardRecordingForFileTranscription();
    RecordingStyle recordingStyle() const;
    // The hotkey configured for `mode`.
    QString configuredHotkey(RecordingMode mode) const;

    // ---- Phase and status ----
    // The once-a-second step: the length limit, the error display's end, the status line.
    void tick(double now);
    // The bar shows `phase` (the state machine's too).
    void enterPhase(const AppPhase& phase);
    void updateStatus(double now);
    // Shows `message` as an error; with a hint and a kept record the bar offers the retry
    // and a click on it opens the record (openFailedRecord).
    void setError(const QString& message, const std::optional<QString>& hint,
        const std::optional<QString>& failedRecordID, bool extendForHint);
    void setStatusText(const QString& text);
    // The success of a road that pasted: the done sound, the done phase, the status line.
    void showDone(double elapsed, const QString& text);
    // The click on an error that offers a retry: the history page opens at the record.
    void openFailedRecord();
    // The last status line that was a warning, for reports.
    const std::optional<QString>& lastWarningStatusText() const { return m_lastWarningStatusText; }

    // ---- The processing claim ----
    // A transcription that will paste claims the session under `token`; only the current
    // claim may act on the bar and the clipboard, and a cancel drops it.
    void claimProcessing(const QUuid& token);
    bool isProcessing(const QUuid& token) const { return m_processingToken == token; }
    bool isProcessing() const { return m_processingToken.has_value(); }
    // Ends the claim of `token` when it is the current one.
    void releaseProcessing(const QUuid& token);
    // The work is over but the claim stays until the road ends (a retranscription's status).
    void releaseBusy() { setBusy(false); }
    // A recording starts or runs.
    bool isRecordingOrStarting() const;
    bool isRecordingStartPending() const { return m_recordingStartPending; }
    // A cancel came while the start was pending; the start gives up when it resumes.
    bool isRecordingStartCanceled() const { return m_recordingStartCanceled; }

    // ---- Dictation ----
    // Hands a finished recording to transcription. `stream`: the recording's M4A encoded
    // while it ran, whose bytes the upload takes instead of encoding after the stop.
    void process(const QByteArray& audio, double duration, RecordingMode mode,
        bool forceLiveFallback, std::shared_ptr<M4AStreamEncoder> stream = nullptr);
    // Finishes the live session's stream and pastes its transcript, or hands the recording
    // to the batch worker.
    void processLive(const QByteArray& audio, double duration);
    // The selection an edit recording works on.
    const QString& editTarget() const { return m_editTarget; }
    // The pause before the one retry of a request Gemini answered as blocked.
    int blockedRetryDelayMilliseconds() const { return m_blockedRetryDelayMilliseconds; }
    void setBlockedRetryDelayMilliseconds(int milliseconds)
    {
        m_blockedRetryDelayMilliseconds = milliseconds;
    }

    // ---- Live dictation ----
    // The client of a new live session for `mode`, or none when the mode's model is not
    // a live model.
    std::shared_ptr<LiveTranscribeClientProtocol> prepareLiveSessionIfNeeded(RecordingMode mode);
    void clearLiveSession();
    void closeAndClearLiveSession();
    void handleLiveEvent(const LiveTranscribeEvent& event);
    // The live session failed: the recording goes to the batch worker after the stop.
    // Only the first reason of a session counts.
    void markLiveFallback(const QString& reason);
    bool isLiveSession() const { return m_liveTranscript.has_value(); }
    bool isLiveFallbackActive() const { return m_liveFallbackActive; }
    bool isLiveGoAwayPending() const { return m_liveGoAwayPending; }

    // ---- Output mute ----
    bool isOutputMutedForRecording() const;
    bool isRecordingMuteScheduled() const { return m_recordingMuteToken.has_value(); }
    void restoreRecordingMuteIfNeeded();

    // ---- What the dictation job uses ----
    const std::shared_ptr<DataStore>& store() const { return m_store; }
    const std::shared_ptr<AppLogger>& logger() const { return m_logger; }
    const std::shared_ptr<RecordingAudioWriting>& audioUploadWriter() const
    {
        return m_audioUploadWriter;
    }
    const std::shared_ptr<GeminiClientProtocol>& gemini() const { return m_gemini; }
    const std::shared_ptr<OpenAIClientProtocol>& openAI() const { return m_openAI; }
    SoundPlaying& sound() const { return *m_sound; }
    Pasting& paster() const { return *m_paster; }

    // Input levels for the floating bar's waveform; the same object for the whole run.
    LevelMeter& levelMeter() { return m_levelMeter; }
    const RecordingStateMachine& machine() const { return m_machine; }

    // ---- Published ----
    VOCAPEL_PUBLISHED(AppPhase, phase, setPhase){AppPhase::idle()};
    VOCAPEL_PUBLISHED(QString, statusText, publishStatusText);
    // The bar and the live panel show what these hold, in any combination; the session keeps
    // them in step with its phase, and they may also be set directly.
    VOCAPEL_PUBLISHED_SETTABLE(std::optional<QString>, statusHint, setStatusHint);
    // The failed record the bar offers to retry and to open; none outside such an error.
    VOCAPEL_PUBLISHED_SETTABLE(
        std::optional<QString>, floatingBarRetryRecordID, setFloatingBarRetryRecordID);
    VOCAPEL_PUBLISHED_SETTABLE(std::optional<LiveTranscript>, liveTranscript, setLiveTranscript);
    VOCAPEL_PUBLISHED(double, recordingSeconds, setRecordingSeconds){0};
    // A recorder start, a selection capture, a transcription or a retranscription runs.
    VOCAPEL_PUBLISHED(bool, busy, setBusy){false};

public:
signals:
    // A finished recording was handed to transcription.
    void recordingHandedOver(
        const QByteArray& audio, double duration, RecordingMode mode, bool forceLiveFallback);

private:
    void log(const QString& line) const;
    double now() const;
    void syncPhase();
    void perform(const MachineAction& action, RecordingMode mode);
    // Starts the recorder for `mode` in the background; the outcome comes back queued.
    void startRecording(RecordingMode mode);
    void captureSelectionThenRecord();
    void finishStart(RecordingMode mode, std::exception_ptr failure);
    void showFailureOfStart(std::exception_ptr failure);
    // Stops the recorder of a start that was canceled while it ran, and resets the flags.
    void cleanUpPendingStart();
    void scheduleRecordingMute(double afterSeconds);
    void beginRecordingMuteIfNeeded();
    void logSilentRecording(const QByteArray& audio, double duration);
    // Folds a final or interim event into the published transcript.
    void applyLiveEvent(const LiveTranscribeEvent& event);
    // The steps of processLive after the connection job has ended.
    void completeLive(
        const QUuid& token, const QByteArray& audio, double duration, double startedAt);
    void finishLiveStream(const QUuid& token, const QByteArray& audio, double duration,
        double startedAt, const LiveTranscribeMetrics& metrics);
    void storeLiveText(const QUuid& token, const QByteArray& audio, const QString& text,
        double duration, double startedAt);
    void keepEmptyLiveRecording(const QUuid& token, const QByteArray& audio, double duration);
    void silenceCheckedFallback(const QByteArray& audio, double duration);

    AppState& m_state;
    BackgroundJobs& m_jobs;
    std::shared_ptr<DataStore> m_store;
    std::shared_ptr<AppLogger> m_logger;
    std::shared_ptr<RecorderProtocol> m_recorder;
    std::shared_ptr<Pasting> m_paster;
    std::shared_ptr<SoundPlaying> m_sound;
    std::shared_ptr<RecordingAudioWriting> m_audioUploadWriter;
    std::shared_ptr<GeminiClientProtocol> m_gemini;
    std::shared_ptr<OpenAIClientProtocol> m_openAI;
    std::shared_ptr<LiveClientMaking> m_liveClients;

    RecordingStateMachine m_machine;
    bool m_recordingStartPending = false;
    // A cancel arrived while the start was pending; the start cleans itself up.
    bool m_recordingStartCanceled = false;
    QString m_editTarget;
    std::optional<QUuid> m_processingToken;
    int m_blockedRetryDelayMilliseconds = 2000;
    std::optional<QUuid> m_recordingMuteToken;
    // The mute this program holds while recording, and its restore.
    std::unique_ptr<RecordingMute> m_recordingMute;
    std::optional<QString> m_lastWarningStatusText;
    LevelMeter m_levelMeter;
    // The current recording's M4A, encoded from its chunks as they arrive; dropped with a
    // recording that is not transcribed.
    std::shared_ptr<M4AStreamEncoder> m_recordingStream;

    // The live session.
    std::shared_ptr<LiveTranscribeClientProtocol> m_activeLiveClient;
    // The job that opens the session; released, not stopped, by clearLiveSession().
    std::shared_ptr<LiveConnectionTask> m_liveConnectionTask;
    // The identity of the current session: the work of an older one is dropped.
    std::optional<QUuid> m_liveSessionToken;
    bool m_liveFallbackActive = false;
    std::optional<double> m_liveSessionStartedAt;
    std::optional<double> m_liveSetupStartedAt;
    int m_liveFinalCount = 0;
    int m_liveInterimCount = 0;
    bool m_liveGoAwayPending = false;
};

} // namespace vocapel
