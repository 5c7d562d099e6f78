#include "DictationJob.h"

#include "DictationStorage.h"
#include "History/History.h"
#include "State/AppState.h"

#include "Audio/Encoding/AudioUploadEncoder.h"
#include "Audio/Encoding/M4AStreamEncoder.h"
#include "Audio/SoundPlaying.h"
#include "Dictation/DictationStatusText.h"
#include "Dictation/Pasting.h"
#include "Dictation/PromptBuilder.h"
#include "Dictation/TranscriptionRequest.h"
#include "Failures/FailureGuidance.h"
#include "Foundation/ErrorDescription.h"
#include "Foundation/TextSupport.h"
#include "History/HistoryRecord.h"
#include "Keys/APIKeys.h"
#include "Providers/Gemini/GeminiError.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Reports/MemoryFootprintProbe.h"
#include "Settings/CustomPromptConfig.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include <QPointer>
#include <QTimer>
#include <stdexcept>

namespace vocapel {

namespace {

// The M4A encoded while the recording ran, or none (and one log line) when that encoding
// failed and the recording is to be encoded now.
std::optional<QByteArray> streamedM4A(
    M4AStreamEncoder* stream, const QByteArray& wav, AppLogger& logger)
{
    if (!stream)
        return std::nullopt;
    try {
        return stream->finish(wav);
    } catch (...) {
        logger.log(QStringLiteral("m4a stream FAILED; encoding after stop: ")
            + ErrorDescription::of(std::current_exception()));
        return std::nullopt;
    }
}

} // namespace

QString DictationJob::memoryLine()
{
    const std::optional<MemoryFootprintSample> sample = MemoryFootprint::current();
    return sample ? MemoryFootprint::logLine(*sample) : QStringLiteral("mem: unavailable");
}

DictationJob::DictationJob(AppState& state, Values values)
    : m_state(state)
    , m_values(std::move(values))
    , m_logName(m_values.mode.logName())
{
}

bool DictationJob::isCurrent() const
{
    return m_state.processingToken == m_values.token;
}

void DictationJob::finish()
{
    if (!isCurrent())
        return;
    m_state.processingToken.reset();
    m_state.busy = false;
}

void DictationJob::log(const QString& line) const
{
    m_state.log(line);
}

GeminiGenerateContext DictationJob::freshContext() const
{
    return m_state.geminiGenerateContext(m_logName, m_values.duration);
}

OutcomeRecorder DictationJob::outcomes() const
{
    return OutcomeRecorder(
        m_state.failures(), m_state, OutcomeRecorder::Options::dictation(m_values.provider));
}

DictationJob::RequestServices DictationJob::requestServices() const
{
    const APIKeys& keys = m_state.keys();
    return {keys.keychain(ModelProvider::gemini), keys.keychain(ModelProvider::openai),
        m_state.m_gemini, m_state.m_openAI};
}

void DictationJob::run()
{
    const AppConfig& config = m_state.config();
    const QList<CustomPromptConfig> prompts = CustomPromptConfig::normalized(config.customPrompts);
    const int slot = m_values.mode.slot;
    const QString instruction = m_values.mode.isCustom() && slot >= 0 && slot < prompts.size()
        ? prompts.at(slot).prompt
        : QString();
    m_state.m_jobs.run(
        &m_state,
        [job = shared_from_this(), stream = std::move(m_values.stream),
            writer = m_state.m_audioUploadWriter, store = m_state.m_store,
            logger = m_state.m_logger, instruction, context = freshContext(),
            services = requestServices()]() mutable {
            const Values& values = job->m_values;
            Prepared prepared;
            Upload& upload = prepared.upload;
            if (!values.forceLiveFallback) {
                upload.m4a = streamedM4A(stream.get(), values.audio, *logger);
                if (!upload.m4a) {
                    try {
                        upload.m4a = AudioUploadEncoder::m4aData(values.audio, *writer);
                    } catch (const std::exception& error) {
                        logger->log(QStringLiteral("audio encode failed: ")
                            + ErrorDescription::of(error) + QStringLiteral(", sending wav"));
                    }
                }
                // The bytes are taken: the encoder and its thread go now, not with the job.
                stream.reset();
            }
            try {
                upload.dictionary = store->loadDictionary();
                switch (values.mode.kind) {
                case RecordingMode::Kind::edit:
                    upload.prompt
                        = PromptBuilder::buildEditPrompt(values.editTarget, upload.dictionary);
                    break;
                case RecordingMode::Kind::dictate:
                    upload.prompt
                        = PromptBuilder::buildDictatePrompt(values.style, upload.dictionary,
                            store->loadExamples(
                                DataStore::promptExamplePairs, DataStore::promptExampleCharacters));
                    break;
                case RecordingMode::Kind::custom:
                    upload.prompt
                        = PromptBuilder::buildCustomPrompt(instruction, upload.dictionary);
                    break;
                }
                upload.body = upload.m4a ? *upload.m4a : values.audio;
                upload.mimeType
                    = upload.m4a ? QStringLiteral("audio/m4a") : QStringLiteral("audio/wav");
            } catch (...) {
                prepared.outcome = TranscriptionOutcome::failed(std::current_exception());
                return prepared;
            }
            prepared.outcome = attempt(job, upload, context, services);
            return prepared;
        },
        [job = shared_from_this()](JobOutcome<Prepared> outcome) {
            Prepared& prepared = outcome.value();
            job->m_upload = std::move(prepared.upload);
            job->requestFinished(prepared.outcome, true);
        });
}

TranscriptionOutcome DictationJob::attempt(const std::shared_ptr<DictationJob>& job,
    const Upload& upload, const GeminiGenerateContext& context, const RequestServices& services)
{
    const Values& values = job->m_values;
    TranscriptionRequest request;
    request.road = TranscriptionRoad::recording(values.mode);
    request.model = values.model;
    request.provider = values.provider;
    request.audio = upload.body;
    request.mimeType = upload.mimeType;
    request.prompt = upload.prompt;
    request.dictionary = upload.dictionary;
    request.context = context;
    request.onFormattingFallback
        = [context] { context.write(QStringLiteral("openai format fallback used")); };
    try {
        request.apiKey = APIKeys::storedAPIKey(
            values.provider, *services.geminiKeychain, *services.openAIKeychain);
    } catch (...) {
        return TranscriptionOutcome::failed(std::current_exception());
    }
    return request.send(*services.gemini, *services.openAI);
}

void DictationJob::requestFinished(const TranscriptionOutcome& outcome, bool mayRetry)
{
    if (!outcome.isFailure()) {
        handleAnswer(outcome);
        return;
    }
    try {
        std::rethrow_exception(outcome.failure->error);
    } catch (const GeminiError& error) {
        if (error.kind() == GeminiError::Kind::blocked && mayRetry && !m_values.forceLiveFallback
            && m_values.provider == ModelProvider::gemini) {
            if (!isCurrent())
                return;
            log(QStringLiteral("api blocked reason=") + error.reason()
                + QStringLiteral(", retrying once"));
            QTimer::singleShot(m_state.blockedRetryDelayMilliseconds, &m_state,
                [job = shared_from_this()] { job->retryAfterBlock(); });
            return;
        }
    } catch (...) {
        // Handled below with every other failure.
    }
    handleFailure(*outcome.failure);
}

void DictationJob::retryAfterBlock()
{
    if (!isCurrent())
        return;
    m_state.m_jobs.run(
        &m_state,
        [job = shared_from_this(), context = freshContext(), services = requestServices()] {
            return attempt(job, job->m_upload, context, services);
        },
        [job = shared_from_this()](JobOutcome<TranscriptionOutcome> outcome) {
            job->requestFinished(outcome.value(), false);
        });
}

void DictationJob::handleAnswer(const TranscriptionOutcome& outcome)
{
    // An edit's answer comes without the dictionary's replacements (the road applies none).
    if (m_values.mode.isEdit() && outcome.isText() && PromptBuilder::isNoEdit(outcome.text)) {
        if (isCurrent()) {
            m_state.m_sound->play(SoundEvent::error);
            log(QStringLiteral("edit: NO_EDIT (instruction not understood)"));
            m_state.setError(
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
    m_state.m_jobs.run(
        &m_state,
        [job = shared_from_this(), store = m_state.m_store, logger = m_state.m_logger, keep, record,
            now] {
            return DictationStorage::storeSuccess(*store, *logger, job->m_logName,
                job->m_values.audio, job->m_upload.m4a, keep, record, job->m_values.duration, now);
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
    m_state.m_paster->paste(answer.text, !m_state.config().copyToClipboard,
        [job = shared_from_this(), guard = QPointer<AppState>(&m_state), answer, finishedAt](
            PasteResult result) {
            if (guard)
                job->afterPaste(answer, finishedAt, result == PasteResult::pasted);
        });
}

void DictationJob::afterPaste(const Answer& answer, double finishedAt, bool pasted)
{
    AppState& state = m_state;
    const QString characters
        = TextSupport::formatFixed(double(TextSupport::graphemeCount(answer.text)), 0);
    if (!pasted) {
        log(QStringLiteral("paste skipped: accessibility permission missing"));
        state.setError(QStringLiteral("許可が無いため貼り付けできません（コピー済み）"),
            std::nullopt, std::nullopt, true);
    } else if (answer.formatFallback) {
        log(QStringLiteral("done (dictate, format fallback): ") + characters
            + QStringLiteral(" chars"));
        log(memoryLine());
        state.m_sound->play(SoundEvent::done);
        state.clearLiveSession();
        state.setError(APIKeyMessages::formattingFallback(), std::nullopt, std::nullopt, true);
    } else {
        const double elapsed = finishedAt - m_values.startedAt;
        log(QStringLiteral("done (") + m_logName + QStringLiteral("): ")
            + TextSupport::formatFixed(m_values.duration, 1) + QStringLiteral("s audio -> ")
            + characters + QStringLiteral(" chars in ") + TextSupport::formatFixed(elapsed, 1)
            + QStringLiteral("s"));
        log(memoryLine());
        state.m_sound->play(SoundEvent::done);
        state.machine.phase = AppPhase::done(state.now() + 3);
        state.clearLiveSession();
        state.syncPhase();
        state.setStatusText(DictationStatusText::success(elapsed, answer.text));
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
    m_state.m_jobs.run(
        &m_state,
        [job = shared_from_this(), store = m_state.m_store, record] {
            return DictationStorage::storeFailed(
                *store, job->m_values.audio, job->m_upload.m4a, record);
        },
        [job = shared_from_this(), then = std::move(then)](
            JobOutcome<DictationStorage::Kept> outcome) {
            AppState& state = job->m_state;
            std::optional<QString> failedRecordID;
            state.history().finishHistoryWrite(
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
        m_state.m_paster->copy(text);
    // The request itself succeeded and was counted so: the outcome history stays as it is.
    outcomes().recordFailure(failure, std::nullopt);
    finish();
}

} // namespace vocapel
