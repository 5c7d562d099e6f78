// What a dictation job does with its answer: storage, paste and the status line, or the
// failure with the recording kept for another try.

#include "DictationJob.h"

#include "DictationSession.h"
#include "DictationStorage.h"
#include "History/History.h"
#include "State/AppState.h"

#include "Audio/SoundPlaying.h"
#include "Dictation/Pasting.h"
#include "Dictation/PromptBuilder.h"
#include "Failures/FailureGuidance.h"
#include "Foundation/ErrorDescription.h"
#include "Foundation/TextSupport.h"
#include "History/HistoryRecord.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include <QPointer>

namespace vocapel {

void DictationJob::handleAnswer(const TranscriptionOutcome& outcome)
{
    // An edit's answer comes without the dictionary's replacements (the road applies none).
    if (m_values.mode.isEdit() && outcome.isText() && PromptBuilder::isNoEdit(outcome.text)) {
        if (isCurrent()) {
            m_session.sound().play(SoundEvent::error);
            log(QStringLiteral("edit: NO_EDIT (instruction not understood)"));
            m_session.setError(
                QStringLiteral("編集指示を聞き取れませんでした（元の文はそのままです）"),
                std::nullopt, std::nullopt, true);
        }
        finish();
        return;
    }
    const double finishedAt = m_state.now();
    if (!isCurrent()) {
        log(QStringLiteral("result discarded (canceled, ") + m_logName + QStringLiteral(")"));
        return;
    }
    if (outcome.isEmpty()) {
        handleEmptyText(outcome);
        return;
    }
    succeed(outcome, finishedAt);
}

void DictationJob::handleEmptyText(const TranscriptionOutcome& outcome)
{
    outcomes().countRequest(outcome);
    keepFailedRecordingIfAllowed(GeminiUserErrorMessage::noTranscript(),
        [job = shared_from_this()](const std::optional<QString>& failedRecordID) {
            job->outcomes().recordEmpty(failedRecordID);
            job->finish();
        });
}

void DictationJob::succeed(const TranscriptionOutcome& outcome, double finishedAt)
{
    const Answer answer{outcome.text, outcome.usedFallback};
    outcomes().countRequest(outcome);
    const QDateTime now = m_state.currentDate();
    const QString ts = DataStore::historyTimestamp(now);
    outcomes().recordSuccess(ts, now);
    const bool keep
        = !m_values.mode.isEdit() && m_state.config().audioRetention == QStringLiteral("all");
    HistoryRecord record;
    record.ts = ts;
    record.dur = m_values.duration;
    record.elapsed = finishedAt - m_values.startedAt;
    record.text = answer.text;
    record.mode = m_values.historyMode;
    m_state.history().beginHistoryWrite();
    m_state.jobs().run(
        &m_session,
        [job = shared_from_this(), store = m_session.store(), logger = m_session.logger(), keep,
            record, now] {
            return DictationStorage::storeSuccess(*store, *logger, job->m_logName,
                job->m_values.audio, job->m_upload.m4a, keep, record, job->m_values.duration, now,
                job->m_values.provider);
        },
        [job = shared_from_this(), answer, finishedAt](
            JobOutcome<DictationStorage::Outcome> outcome) {
            const DictationStorage::Outcome& stored = outcome.value();
            // Published from what the job wrote and read: the paste that follows must find
            // the main thread free to hand over the clipboard, whatever the history's size.
            job->m_state.history().finishHistoryWrite(stored.historyWritten, stored.stored);
            if (stored.usage)
                job->m_state.history().publishUsage(*stored.usage);
            job->afterStorage(answer, finishedAt, stored);
        });
}

void DictationJob::afterStorage(
    const Answer& answer, double finishedAt, const DictationStorage::Outcome& stored)
{
    if (stored.error) {
        handleStorageFailure(stored.error, answer.text, stored.historyWritten);
        return;
    }
    m_session.paster().paste(answer.text, !m_state.config().copyToClipboard,
        [job = shared_from_this(), guard = QPointer<DictationSession>(&m_session), answer,
            finishedAt](PasteResult result) {
            if (guard)
                job->afterPaste(answer, finishedAt, result == PasteResult::pasted);
        });
}

void DictationJob::afterPaste(const Answer& answer, double finishedAt, bool pasted)
{
    DictationSession& session = m_session;
    const QString characters
        = TextSupport::formatFixed(double(TextSupport::graphemeCount(answer.text)), 0);
    if (!pasted) {
        log(QStringLiteral("paste skipped: accessibility permission missing"));
        session.setError(QStringLiteral("許可が無いため貼り付けできません（コピー済み）"),
            std::nullopt, std::nullopt, true);
    } else if (answer.formatFallback) {
        log(QStringLiteral("done (dictate, format fallback): ") + characters
            + QStringLiteral(" chars"));
        log(memoryLine());
        session.sound().play(SoundEvent::done);
        session.clearLiveSession();
        session.setError(APIKeyMessages::formattingFallback(), std::nullopt, std::nullopt, true);
    } else {
        const double elapsed = finishedAt - m_values.startedAt;
        log(QStringLiteral("done (") + m_logName + QStringLiteral("): ")
            + TextSupport::formatFixed(m_values.duration, 1) + QStringLiteral("s audio -> ")
            + characters + QStringLiteral(" chars in ") + TextSupport::formatFixed(elapsed, 1)
            + QStringLiteral("s"));
        log(memoryLine());
        session.showDone(elapsed, answer.text);
    }
    finish();
}

void DictationJob::handleFailure(const TranscriptionFailure& failure)
{
    if (!isCurrent())
        return;
    log(QStringLiteral("worker FAILED (") + m_logName + QStringLiteral("): ")
        + failure.logDescription());
    outcomes().countRequest(TranscriptionOutcome::failed(failure));
    keepFailedRecordingIfAllowed(failure.presentation.message,
        [job = shared_from_this(), failure](const std::optional<QString>& failedRecordID) {
            job->outcomes().recordFailure(failure, failedRecordID);
            job->finish();
        });
}

void DictationJob::keepFailedRecordingIfAllowed(
    const QString& message, std::function<void(std::optional<QString>)> then)
{
    // Edits never keep their recording; any retention but "none" keeps a failed one.
    if (m_values.mode.isEdit() || m_state.config().audioRetention == QStringLiteral("none")) {
        then(std::nullopt);
        return;
    }
    const QDateTime now = m_state.currentDate();
    HistoryRecord record;
    record.ts = DataStore::historyTimestamp(now);
    record.dur = m_values.duration;
    record.elapsed = 0;
    record.mode = m_values.historyMode;
    record.failed = true;
    record.error = message;
    m_state.history().beginHistoryWrite();
    m_state.jobs().run(
        &m_session,
        [job = shared_from_this(), store = m_session.store(), record] {
            return DictationStorage::storeFailed(
                *store, job->m_values.audio, job->m_upload.m4a, record);
        },
        [job = shared_from_this(), then = std::move(then)](
            JobOutcome<DictationStorage::Kept> outcome) {
            std::optional<QString> failedRecordID;
            job->m_state.history().finishHistoryWrite(
                outcome.succeeded(), outcome.succeeded() ? outcome.value().stored : std::nullopt);
            if (outcome.succeeded()) {
                failedRecordID = outcome.value().id;
            } else {
                job->log(QStringLiteral("recording retention FAILED (") + job->m_logName
                    + QStringLiteral("): ") + ErrorDescription::of(outcome.error()));
            }
            then(failedRecordID);
        });
}

void DictationJob::handleStorageFailure(
    const std::exception_ptr& error, const QString& text, bool historyWritten)
{
    if (!isCurrent())
        return;
    const TranscriptionFailure failure = TranscriptionFailure::of(error);
    log(QStringLiteral("worker FAILED (") + m_logName + QStringLiteral("): ")
        + failure.logDescription());
    // Without its history record the paid-for text would be lost: leave it on the clipboard.
    if (!historyWritten)
        m_session.paster().copy(text);
    // The request itself succeeded and was counted so: the outcome history stays as it is.
    outcomes().recordFailure(failure, std::nullopt);
    finish();
}

} // namespace vocapel
