// The end of a live recording: the stream finished and its transcript stored and pasted,
// or the recording handed to the batch worker when the session failed.

#include "DictationSession.h"

#include "State/AppState.h"

#include "Audio/AudioLevelAnalyzer.h"
#include "Audio/SoundPlaying.h"
#include "Dictation/Pasting.h"
#include "DictationStorage.h"
#include "Failures/FailureGuidance.h"
#include "Failures/OutcomeRecorder.h"
#include "Foundation/ErrorDescription.h"
#include "Foundation/LogNumbers.h"
#include "Foundation/TextSupport.h"
#include "History/History.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include <chrono>

namespace vocapel {

namespace {

constexpr std::chrono::nanoseconds finishTimeout{1'500'000'000};
const QString silentMessage
    = QStringLiteral("音声が入っていませんでした（マイクに声が届いていません）");

} // namespace

void DictationSession::processLive(const QByteArray& audio, double duration)
{
    const QUuid token = QUuid::createUuid();
    claimProcessing(token);
    const double startedAt = now();
    if (m_liveConnectionTask && !m_liveConnectionTask->isFinished()) {
        // The session is still being opened: go on once that has succeeded or failed.
        m_liveConnectionTask->whenFinished(
            [guard = QPointer<DictationSession>(this), token, audio, duration, startedAt] {
                if (guard)
                    guard->completeLive(token, audio, duration, startedAt);
            });
        return;
    }
    completeLive(token, audio, duration, startedAt);
}

void DictationSession::silenceCheckedFallback(const QByteArray& audio, double duration)
{
    m_processingToken.reset();
    setBusy(false);
    const std::optional<std::vector<qint16>> samples = AudioLevelAnalyzer::samples(audio);
    if (samples && AudioLevelAnalyzer::isSilent(*samples)) {
        logSilentRecording(audio, duration);
        m_sound->play(SoundEvent::error);
        setError(silentMessage, std::nullopt, std::nullopt, true);
        return;
    }
    process(audio, duration, RecordingMode::dictate(), true);
}

void DictationSession::completeLive(
    const QUuid& token, const QByteArray& audio, double duration, double startedAt)
{
    if (m_processingToken != token)
        return;
    if (m_liveFallbackActive || !m_activeLiveClient) {
        if (m_activeLiveClient)
            m_activeLiveClient->cancel();
        silenceCheckedFallback(audio, duration);
        return;
    }
    m_jobs.run(
        this, [client = m_activeLiveClient] { return client->finishAudio(finishTimeout); },
        // Queued after every event the client handed over before finishAudio returned, so
        // the last final is in the transcript when this runs.
        [this, token, audio, duration, startedAt](JobOutcome<LiveTranscribeMetrics> outcome) {
            if (outcome.error()) {
                if (m_processingToken != token)
                    return;
                markLiveFallback(ErrorDescription::of(outcome.error()));
                process(audio, duration, RecordingMode::dictate(), true);
                return;
            }
            finishLiveStream(token, audio, duration, startedAt, outcome.value());
        });
}

void DictationSession::finishLiveStream(const QUuid& token, const QByteArray& audio,
    double duration, double startedAt, const LiveTranscribeMetrics& metrics)
{
    if (m_processingToken != token)
        return;
    if (m_liveFallbackActive) {
        process(audio, duration, RecordingMode::dictate(), true);
        return;
    }
    const QString text = m_liveTranscript ? m_liveTranscript->assembledText() : QString();
    log(QStringLiteral("live interim updates: ") + LogNumbers::decimal(metrics.interimCount));
    log(QStringLiteral("live end (dur=") + TextSupport::formatFixed(duration, 1)
        + QStringLiteral("s finals=") + LogNumbers::decimal(metrics.finalCount)
        + QStringLiteral(" interims=") + LogNumbers::decimal(metrics.interimCount)
        + QStringLiteral(" wait=") + TextSupport::formatFixed(metrics.waitSeconds, 2)
        + QStringLiteral("s text=") + LogNumbers::graphemes(text) + QStringLiteral(" chars)"));
    if (!text.isEmpty()) {
        storeLiveText(token, audio, text, duration, startedAt);
        return;
    }
    const std::optional<std::vector<qint16>> samples = AudioLevelAnalyzer::samples(audio);
    if (samples && AudioLevelAnalyzer::isSilent(*samples)) {
        logSilentRecording(audio, duration);
        m_sound->play(SoundEvent::error);
        setError(silentMessage, std::nullopt, std::nullopt, true);
        releaseProcessing(token);
        return;
    }
    keepEmptyLiveRecording(token, audio, duration);
}

void DictationSession::keepEmptyLiveRecording(
    const QUuid& token, const QByteArray& audio, double duration)
{
    const QString message = GeminiUserErrorMessage::noTranscript();
    const auto show = [this, token](const std::optional<QString>& failedRecordID) {
        OutcomeRecorder(m_state.failures(), m_state, OutcomeRecorder::Options::live())
            .recordEmpty(failedRecordID);
        releaseProcessing(token);
    };
    if (m_state.config().audioRetention == QStringLiteral("none")) {
        show(std::nullopt);
        return;
    }
    HistoryRecord record;
    record.ts = DataStore::historyTimestamp(m_state.currentDate());
    record.dur = duration;
    record.mode = QStringLiteral("live");
    record.failed = true;
    record.error = message;
    m_state.history().beginHistoryWrite();
    m_jobs.run(
        this,
        [store = m_store, audio, record] {
            return DictationStorage::storeFailed(*store, audio, std::nullopt, record);
        },
        [this, show](JobOutcome<DictationStorage::Kept> outcome) {
            std::optional<QString> failedRecordID;
            m_state.history().finishHistoryWrite(
                outcome.succeeded(), outcome.succeeded() ? outcome.value().stored : std::nullopt);
            if (outcome.succeeded()) {
                failedRecordID = outcome.value().id;
            } else {
                log(QStringLiteral("recording retention FAILED (dictate): ")
                    + ErrorDescription::of(outcome.error()));
            }
            show(failedRecordID);
        });
}

void DictationSession::storeLiveText(const QUuid& token, const QByteArray& audio,
    const QString& text, double duration, double startedAt)
{
    const double finishedAt = now();
    const QDateTime date = m_state.currentDate();
    HistoryRecord record;
    record.ts = DataStore::historyTimestamp(date);
    record.dur = duration;
    record.elapsed = finishedAt - startedAt;
    record.text = text;
    record.mode = QStringLiteral("live");
    OutcomeRecorder(m_state.failures(), m_state, OutcomeRecorder::Options::live())
        .recordSuccess(record.ts, date);
    const bool keep = m_state.config().audioRetention == QStringLiteral("all");
    // Keeping the WAV means encoding it in the store, so the writes run off the main thread.
    m_state.history().beginHistoryWrite();
    m_jobs.run(
        this,
        [store = m_store, logger = m_logger, wav = audio, keep, record, duration, date] {
            return DictationStorage::storeSuccess(*store, *logger, QStringLiteral("dictate"), wav,
                std::nullopt, keep, record, duration, date, ModelProvider::gemini);
        },
        [this, token, text, finishedAt, startedAt](JobOutcome<DictationStorage::Outcome> stored) {
            const DictationStorage::Outcome& outcome = stored.value();
            // Published from what the job wrote and read: the paste below must find the
            // main thread free to hand over the clipboard, whatever the history's size.
            m_state.history().finishHistoryWrite(outcome.historyWritten, outcome.stored);
            if (outcome.usage)
                m_state.history().publishUsage(*outcome.usage);
            if (outcome.error) {
                if (m_processingToken == token) {
                    log(QStringLiteral("live completion FAILED: ")
                        + ErrorDescription::of(outcome.error));
                    // Without its history record the text would be lost: leave it on the
                    // clipboard.
                    if (!outcome.historyWritten)
                        m_paster->copy(text);
                    OutcomeRecorder(m_state.failures(), m_state, OutcomeRecorder::Options::live())
                        .recordFailure(TranscriptionFailure::of(outcome.error), std::nullopt);
                }
                releaseProcessing(token);
                return;
            }
            m_paster->paste(text, !m_state.config().copyToClipboard,
                [guard = QPointer<DictationSession>(this), token, text, finishedAt, startedAt](
                    PasteResult result) {
                    if (!guard || guard->m_processingToken != token)
                        return;
                    DictationSession& session = *guard;
                    if (result == PasteResult::copiedOnly) {
                        session.log(
                            QStringLiteral("paste skipped: accessibility permission missing"));
                        session.setError(
                            QStringLiteral("許可が無いため貼り付けできません（コピー済み）"),
                            std::nullopt, std::nullopt, true);
                    } else {
                        session.showDone(finishedAt - startedAt, text);
                    }
                    session.releaseProcessing(token);
                });
        });
}

} // namespace vocapel
