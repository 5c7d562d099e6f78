// The session's own state: construction, the phase and the status line, the processing
// claim, and the hand-over of a finished recording to the dictation job.

#include "DictationSession.h"

#include "DictationJob.h"
#include "History/History.h"
#include "Shell/Shell.h"
#include "State/AppServices.h"
#include "State/AppState.h"

#include "Audio/Encoding/M4AStreamEncoder.h"
#include "Audio/RecordingMute.h"
#include "Audio/SoundPlaying.h"
#include "Dictation/DictateModelNotePolicy.h"
#include "Dictation/DictationStatusText.h"
#include "Dictation/RecordingHint.h"
#include "Foundation/TextSupport.h"
#include "Hotkeys/HotkeyDisplayText.h"
#include "Storage/AppLogger.h"

#include <algorithm>

namespace vocapel {

DictationSession::DictationSession(
    AppState& state, const AppServices& services, BackgroundJobs& jobs, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_jobs(jobs)
    , m_store(services.store)
    , m_logger(services.logger)
    , m_recorder(services.recorder)
    , m_paster(services.paster)
    , m_sound(services.sound)
    , m_audioUploadWriter(services.audioUploadWriter)
    , m_gemini(services.gemini)
    , m_openAI(services.openAI)
    , m_liveClients(services.liveClients)
    , m_recordingMute(
          std::make_unique<RecordingMute>(services.outputMuter, services.outputMuteWorker,
              [logger = services.logger](const QString& line) { logger->log(line); }))
{
}

DictationSession::~DictationSession() = default;

void DictationSession::log(const QString& line) const
{
    m_logger->log(line);
}

double DictationSession::now() const
{
    return m_state.now();
}

void DictationSession::tick(double now)
{
    // A recording with a live session stops at 540 s at the latest.
    constexpr qint64 liveLimit = 540;
    const qint64 maxSeconds = m_state.config().maxSeconds;
    const qint64 limit = isLiveSession() && maxSeconds > liveLimit ? liveLimit : maxSeconds;
    const AppPhase before = m_machine.phase;
    const MachineAction action = m_machine.timer(now, double(limit));
    if (action.kind == MachineAction::Kind::stop) {
        stopAndProcess();
    } else {
        if (m_machine.phase != before)
            syncPhase();
        updateStatus(now);
    }
}

void DictationSession::enterPhase(const AppPhase& phase)
{
    m_machine.phase = phase;
    syncPhase();
}

void DictationSession::syncPhase()
{
    if (m_phase != m_machine.phase)
        setPhase(m_machine.phase);
    if (!m_machine.phase.is<AppPhase::Error>())
        setFloatingBarRetryRecordID(std::nullopt);
    if (!m_machine.phase.is<AppPhase::Recording>() && !m_machine.phase.is<AppPhase::Error>()
        && m_statusHint) {
        setStatusHint(std::nullopt);
    }
}

QString DictationSession::configuredHotkey(RecordingMode mode) const
{
    const AppConfig& config = m_state.config();
    switch (mode.kind) {
    case RecordingMode::Kind::dictate:
        return config.hotkey;
    case RecordingMode::Kind::edit:
        return config.editHotkey;
    case RecordingMode::Kind::custom:
        if (mode.slot >= 0 && mode.slot < config.customPrompts.size())
            return config.customPrompts.at(mode.slot).hotkey;
        return QString();
    }
    return QString();
}

void DictationSession::updateStatus(double now)
{
    const auto showText = [this](const QString& text) {
        if (text != m_statusText)
            setStatusText(text);
    };
    if (m_phase.is<AppPhase::Idle>()) {
        showText(QStringLiteral("[") + HotkeyDisplayText::of(m_state.config().hotkey)
            + QStringLiteral("] で録音"));
        setStatusHint(std::nullopt);
        setRecordingSeconds(0);
    } else if (const auto* recording = m_phase.getIf<AppPhase::Recording>()) {
        const double elapsed = std::max(0.0, now - recording->startedAt);
        showText((recording->mode.isEdit() ? QStringLiteral("編集指示を録音中 ")
                                           : QStringLiteral("録音中 "))
            + TextSupport::formatFixed(elapsed, 0) + QStringLiteral("s"));
        const QString hotkey = configuredHotkey(recording->mode);
        setStatusHint(RecordingHint::text(recording->mode,
            hotkey.isEmpty() ? QString() : HotkeyDisplayText::of(hotkey),
            m_machine.activeHoldMode == recording->mode));
        setRecordingSeconds(elapsed);
    } else if (const auto* processing = m_phase.getIf<AppPhase::Processing>()) {
        const QString opening = isLiveSession() && !m_liveFallbackActive
            ? QStringLiteral("✨ 確定しています… (")
            : QStringLiteral("✨ ")
                + (processing->mode.isEdit() ? QStringLiteral("編集しています")
                                             : QStringLiteral("整えています"))
                + QStringLiteral("… (");
        showText(opening + TextSupport::formatFixed(processing->duration, 0)
            + QStringLiteral("s の音声)"));
        setStatusHint(std::nullopt);
    } else if (m_phase.is<AppPhase::Done>() || m_phase.is<AppPhase::Canceled>()) {
        setStatusHint(std::nullopt);
    }
}

void DictationSession::setError(const QString& message, const std::optional<QString>& hint,
    const std::optional<QString>& failedRecordID, bool extendForHint)
{
    restoreRecordingMuteIfNeeded();
    clearLiveSession();
    const double shownFor = hint && extendForHint ? 8 : 4;
    m_machine.phase = AppPhase::error(now() + shownFor);
    setStatusHint(hint);
    syncPhase();
    setFloatingBarRetryRecordID(std::nullopt);
    if (m_phase.is<AppPhase::Error>() && hint && failedRecordID)
        setFloatingBarRetryRecordID(*failedRecordID);
    setStatusText(
        message.startsWith(QStringLiteral("⚠")) ? message : QStringLiteral("⚠ ") + message);
}

void DictationSession::setStatusText(const QString& text)
{
    if (text.startsWith(QStringLiteral("⚠")))
        m_lastWarningStatusText = text;
    publishStatusText(text);
}

void DictationSession::showDone(double elapsed, const QString& text)
{
    m_sound->play(SoundEvent::done);
    m_machine.phase = AppPhase::done(now() + 3);
    clearLiveSession();
    syncPhase();
    setStatusText(DictationStatusText::success(elapsed, text));
}

void DictationSession::openFailedRecord()
{
    if (!m_phase.is<AppPhase::Error>() || !m_floatingBarRetryRecordID)
        return;
    const QString record = *m_floatingBarRetryRecordID;
    m_state.history().setPendingHistorySelectionID(record);
    m_state.shell().selectPage(MainPage::history);
    m_state.shell().requestMainWindow();
    enterPhase(AppPhase::idle());
}

void DictationSession::claimProcessing(const QUuid& token)
{
    m_processingToken = token;
    setBusy(true);
}

void DictationSession::releaseProcessing(const QUuid& token)
{
    if (m_processingToken != token)
        return;
    m_processingToken.reset();
    setBusy(false);
}

bool DictationSession::isRecordingOrStarting() const
{
    return m_recordingStartPending || m_machine.phase.is<AppPhase::Recording>();
}

void DictationSession::process(const QByteArray& audio, double duration, RecordingMode mode,
    bool forceLiveFallback, std::shared_ptr<M4AStreamEncoder> stream)
{
    const AppConfig& config = m_state.config();
    DictationJob::Values values;
    values.token = QUuid::createUuid();
    claimProcessing(values.token);
    values.audio = audio;
    values.duration = duration;
    values.mode = mode;
    values.forceLiveFallback = forceLiveFallback;
    values.stream = std::move(stream);
    values.editTarget = m_editTarget;
    values.style = forceLiveFallback
        ? DictateStyle::verbatim
        : DictateStyles::normalized(
            DictateModelNotePolicy::effectiveStyle(config.model, config.dictateStyle));
    values.historyMode = mode.historyMode(values.style);
    const AppState::ModelChoice choice = m_state.transcriptionModel(mode, forceLiveFallback);
    values.model = m_state.resolvedModelForExecution(choice.modelID, choice.use);
    values.use = choice.use;
    const ModelSelection selection = ModelCatalog::selection(values.model, values.use);
    values.provider = selection.preset ? selection.preset->provider : ModelProvider::gemini;
    values.startedAt = now();
    emit recordingHandedOver(audio, duration, mode, forceLiveFallback);
    std::make_shared<DictationJob>(*this, m_state, std::move(values))->run();
}

} // namespace vocapel
