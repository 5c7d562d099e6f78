// Recording control: hotkey presses and releases, the recorder start and stop, cancel,
// and the hand-over of a finished recording to transcription.

#include "DictationSession.h"

#include "Audio/InputDevices.h"
#include "State/AppState.h"

#include "Audio/AudioLevelAnalyzer.h"
#include "Audio/Encoding/M4AStreamEncoder.h"
#include "Audio/RecorderError.h"
#include "Audio/RecorderProtocol.h"
#include "Audio/SoundPlaying.h"
#include "Dictation/Pasting.h"
#include "Dictation/RecordingStartBlockReason.h"
#include "Foundation/ErrorDescription.h"
#include "Foundation/LogNumbers.h"
#include "Foundation/TextSupport.h"
#include "Hotkeys/Hotkeys.h"
#include "Keys/APIKeys.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Storage/AppLogger.h"

#include <algorithm>

namespace vocapel {

RecordingStyle DictationSession::recordingStyle() const
{
    return fromString<RecordingStyle>(m_state.config().recordStyle) == RecordingStyle::hold
        ? RecordingStyle::hold
        : RecordingStyle::toggle;
}

void DictationSession::handleHotkeyPressed(RecordingMode mode, double now)
{
    if (!canStartFromHotkey(mode))
        return;
    perform(m_machine.hotkeyPressed(mode, recordingStyle(), now, m_busy), mode);
}

void DictationSession::handleHotkeyReleased(RecordingMode mode)
{
    perform(m_machine.hotkeyReleased(mode, recordingStyle(), m_busy), mode);
}

void DictationSession::toggleRecording(RecordingMode mode)
{
    const double at = now();
    if (!canStartFromHotkey(mode))
        return;
    perform(m_machine.toggle(mode, at, m_busy), mode);
}

bool DictationSession::canStartFromHotkey(RecordingMode mode)
{
    if (m_state.hotkeys().hotkeyCaptureTarget())
        return false;
    if (m_phase.is<AppPhase::Recording>())
        return true;
    const AppState::ModelChoice model = m_state.transcriptionModel(mode, false);
    const std::optional<ModelProvider> missing
        = m_state.keys().missingKeyProvider(model.modelID, model.use);
    if (!missing)
        return true;
    log(QStringLiteral("recording blocked: API key missing"));
    m_sound->play(SoundEvent::error);
    setError(*missing == ModelProvider::openai ? APIKeyMessages::openAIRecordingBlocked()
                                               : message(RecordingStartBlockReason::missingAPIKey),
        std::nullopt, std::nullopt, true);
    return false;
}

void DictationSession::perform(const MachineAction& action, RecordingMode mode)
{
    if (action.kind != MachineAction::Kind::none) {
        log(QStringLiteral("hotkey fired (")
            + (mode.isDictate() ? QStringLiteral("main") : mode.logName()) + QStringLiteral(")"));
    }
    switch (action.kind) {
    case MachineAction::Kind::start:
    case MachineAction::Kind::captureSelection:
        m_recordingStartPending = true;
        m_recordingStartCanceled = false;
        setBusy(true);
        if (action.kind == MachineAction::Kind::start)
            startRecording(action.mode);
        else
            captureSelectionThenRecord();
        return;
    case MachineAction::Kind::stop:
        stopAndProcess();
        return;
    case MachineAction::Kind::process:
    case MachineAction::Kind::discard:
    case MachineAction::Kind::cancelRecording:
    case MachineAction::Kind::cancelProcessing:
    case MachineAction::Kind::none:
        return;
    }
}

void DictationSession::captureSelectionThenRecord()
{
    m_paster->captureSelection([self = QPointer<DictationSession>(this)](const QString& selection) {
        if (!self)
            return;
        if (self->m_recordingStartCanceled) {
            self->cleanUpPendingStart();
            return;
        }
        if (!TextSupport::trimmedView(selection).isEmpty()) {
            self->m_editTarget = selection;
            self->log(QStringLiteral("edit target captured: ") + LogNumbers::graphemes(selection)
                + QStringLiteral(" chars"));
            self->startRecording(RecordingMode::edit());
            return;
        }
        self->setBusy(false);
        self->m_recordingStartPending = false;
        self->m_machine.abandonPendingRecording();
        self->m_sound->play(SoundEvent::error);
        self->setError(QStringLiteral("先に編集したい文字を選択してから押してください"),
            std::nullopt, std::nullopt, true);
    });
}

void DictationSession::cleanUpPendingStart()
{
    (void)m_recorder->stop();
    m_recordingStream.reset();
    restoreRecordingMuteIfNeeded();
    closeAndClearLiveSession();
    m_recordingStartPending = false;
    m_recordingStartCanceled = false;
    setBusy(false);
}

void DictationSession::startRecording(RecordingMode mode)
{
    if (m_recordingStartCanceled) {
        cleanUpPendingStart();
        return;
    }
    const QString uid = m_state.devices().effectiveUID(m_state.config().inputDevice);
    const std::shared_ptr<LiveTranscribeClientProtocol> live = prepareLiveSessionIfNeeded(mode);

    // Both callbacks run on the recorder's audio thread.
    RecorderProtocol::LevelCallback onLevel
        = [self = QPointer<QObject>(this), meter = &m_levelMeter](float level) {
              BackgroundJobs::post(self, [meter, level] { meter->append(level); });
          };
    // Room past the length limit: the timer stops the recording a little late.
    constexpr qint64 limitMarginSeconds = 5;
    m_recordingStream = std::make_shared<M4AStreamEncoder>(
        (std::max<qint64>(m_state.config().maxSeconds, 0) + limitMarginSeconds)
        * M4AStreamEncoder::sampleRate);
    // The recorder's stop releases this callback before the state releases the encoder, so
    // the encoder is never destroyed on the audio thread.
    RecorderProtocol::ChunkCallback onChunk
        = [stream = m_recordingStream, live](const QByteArray& chunk) {
              stream->append(chunk);
              if (live)
                  live->enqueueAudio(chunk);
          };

    m_jobs.run(
        this,
        [recorder = m_recorder, uid, onLevel, onChunk] { recorder->start(uid, onLevel, onChunk); },
        [this, mode](JobOutcome<NoValue> outcome) { finishStart(mode, outcome.error()); });
}

void DictationSession::finishStart(RecordingMode mode, std::exception_ptr failure)
{
    if (m_recordingStartCanceled) {
        cleanUpPendingStart();
        return;
    }
    if (failure) {
        m_recordingStartPending = false;
        setBusy(false);
        m_machine.abandonPendingRecording();
        m_recordingStream.reset();
        restoreRecordingMuteIfNeeded();
        closeAndClearLiveSession();
        showFailureOfStart(failure);
        return;
    }

    m_recordingStartPending = false;
    const double startedAt = now();
    m_levelMeter.reset();
    const MachineAction action = m_machine.started(mode, startedAt);
    syncPhase();
    log(QStringLiteral("recording started (") + mode.logName() + QStringLiteral(")"));
    scheduleRecordingMute(m_sound->play(SoundEvent::recordStart));
    updateStatus(startedAt);
    setBusy(false);
    if (m_liveGoAwayPending) {
        m_liveGoAwayPending = false;
        stopAndProcess();
    } else if (action.kind == MachineAction::Kind::stop) {
        stopAndProcess();
    }
}

void DictationSession::showFailureOfStart(std::exception_ptr failure)
{
    // The engine's own text already explains itself ("⚠ マイクを開始できませんでした（…").
    bool engineException = false;
    try {
        std::rethrow_exception(failure);
    } catch (const RecorderError& error) {
        engineException = error.kind() == RecorderError::Kind::audioEngineException;
    } catch (...) {
        // Every other error gets the general text below.
    }
    const QString description = ErrorDescription::of(failure);
    log(QStringLiteral("rec.start FAILED: ") + description);
    const QString message = engineException
        ? description
        : QStringLiteral("マイクを開けません: ") + TextSupport::prefixGraphemes(description, 60);
    setError(message, std::nullopt, std::nullopt, true);
}

void DictationSession::stopAndProcess()
{
    const RecordedAudio recorded = m_recorder->stop();
    // Only a recording handed to the batch worker keeps its encoder.
    std::shared_ptr<M4AStreamEncoder> stream = std::move(m_recordingStream);
    restoreRecordingMuteIfNeeded();
    const MachineAction action = m_machine.stopped(recorded.duration);
    syncPhase();

    if (action.kind == MachineAction::Kind::discard) {
        m_sound->play(SoundEvent::error);
    } else if (recorded.audio && action.kind == MachineAction::Kind::process) {
        const QByteArray& audio = *recorded.audio;
        log(QStringLiteral("recording stopped (") + LogNumbers::oneDecimal(recorded.duration)
            + QStringLiteral("s)"));
        const std::optional<std::vector<qint16>> samples = AudioLevelAnalyzer::samples(audio);
        if (samples && AudioLevelAnalyzer::isSilent(*samples)) {
            logSilentRecording(audio, recorded.duration);
            closeAndClearLiveSession();
            m_sound->play(SoundEvent::error);
            setError(QStringLiteral("音声が入っていませんでした（マイクに声が届いていません）"),
                std::nullopt, std::nullopt, true);
            return;
        }
        if (isLiveSession()) {
            m_sound->play(SoundEvent::recordStop);
            updateStatus(now());
            processLive(audio, recorded.duration);
        } else {
            updateStatus(now());
            m_sound->play(SoundEvent::recordStop);
            process(audio, recorded.duration, action.mode, false, std::move(stream));
        }
        return;
    } else if (recorded.audio) {
        // Audio, but the m_machine was not recording: nothing to hand on.
        return;
    }
    closeAndClearLiveSession();
    updateStatus(now());
}

void DictationSession::cancel(bool silently)
{
    const double at = now();
    if (m_machine.phase.is<AppPhase::Processing>()) {
        (void)m_machine.cancel(at);
        m_processingToken.reset();
        setBusy(false);
        log(QStringLiteral("processing cancel requested"));
    } else if (m_machine.phase.is<AppPhase::Recording>()) {
        (void)m_machine.cancel(at);
        (void)m_recorder->stop();
        m_recordingStream.reset();
        restoreRecordingMuteIfNeeded();
        log(QStringLiteral("recording canceled by user"));
    } else {
        return;
    }
    closeAndClearLiveSession();
    if (silently) {
        m_machine.phase = AppPhase::idle();
        syncPhase();
        updateStatus(at);
    } else {
        setStatusText(QStringLiteral("✕ 中止しました"));
        syncPhase();
    }
}

void DictationSession::cancelRecordingForFnChord()
{
    if (m_recordingStartPending) {
        // The start gives up by itself when it resumes.
        m_recordingStartCanceled = true;
        m_machine.abandonPendingRecording();
        m_machine.phase = AppPhase::idle();
        restoreRecordingMuteIfNeeded();
        closeAndClearLiveSession();
        syncPhase();
        updateStatus(now());
        return;
    }
    if (m_phase.is<AppPhase::Recording>())
        cancel(true);
}

void DictationSession::discardRecordingForFileTranscription()
{
    if (!m_phase.is<AppPhase::Recording>())
        return;
    const double at = now();
    (void)m_machine.cancel(at);
    (void)m_recorder->stop();
    m_recordingStream.reset();
    restoreRecordingMuteIfNeeded();
    m_machine.phase = AppPhase::idle();
    m_processingToken.reset();
    setBusy(false);
    closeAndClearLiveSession();
    syncPhase();
    updateStatus(at);
    log(QStringLiteral("recording discarded for file transcription"));
}

} // namespace vocapel
