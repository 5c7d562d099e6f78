// Retranscription of kept recordings: the start checks, the request on the pool, storage,
// delivery by copy or paste, and the failure handling.

#include "State/AppState.h"

#include "Audio/SoundPlaying.h"
#include "Dictation/DictationJob.h"
#include "Dictation/DictationStatusText.h"
#include "Dictation/RecordingStartBlockReason.h"
#include "Dictation/RetranscriptionPolicy.h"
#include "Dictation/TranscriptionRequest.h"
#include "Failures/FailureGuidance.h"
#include "Failures/OutcomeRecorder.h"
#include "Foundation/ErrorDescription.h"
#include "Foundation/TextSupport.h"
#include "History/History.h"
#include "History/RecordingRetentionSupport.h"
#include "Keys/APIKeys.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"
#include "Storage/KeychainStoreProtocol.h"

namespace vocapel {

// What one retranscription captured when it started.
struct AppState::RetranscriptionRun {
    HistoryRecord record;
    // A paste runs as a processing request with a token of its own; a copy has none and
    // counts only while no dictation holds one.
    std::optional<QUuid> token;
    QString filename;
    QString mimeType;
    QString modelID;
    RetranscriptionDelivery delivery;
    ModelProvider provider;
    // Reference-clock seconds.
    double startedAt;
    bool reopenFailureDialogOnFailure;
};

namespace {

QString characterCount(const QString& text)
{
    return QString::number(TextSupport::graphemeCount(text)) + QStringLiteral(" chars");
}

} // namespace

void AppState::retryFailedTranscription(
    const QString& recordID, RetranscriptionDelivery delivery, bool reopenFailureDialogOnFailure)
{
    emit retranscriptionRequested(recordID, delivery, reopenFailureDialogOnFailure);
    m_historyFeature->refreshHistory();
    for (const HistoryRecord& record : m_historyFeature->history()) {
        if (record.ts != recordID)
            continue;
        if (canRetranscribe(record))
            performRetranscription(record, delivery, reopenFailureDialogOnFailure);
        return;
    }
}

bool AppState::canRetranscribe(const HistoryRecord& record) const
{
    return record.audio && m_store->recordingExists(*record.audio)
        && !m_retranscribingHistoryTimestamp && !m_isFileTranscriptionProcessing && !busy
        && !m_phase.is<AppPhase::Recording>() && !m_phase.is<AppPhase::Processing>();
}

QString AppState::retranscriptionModel(const HistoryRecord& record) const
{
    const ModelSelection configured = ModelCatalog::selection(m_config.model, ModelUse::dictate);
    if (configured.preset && configured.preset->kind == ModelKind::transcribeLive)
        return ModelCatalog::recommendedModelID();
    if (m_config.model == ModelCatalog::openAITranscribeModelID()
        && RetranscriptionPolicy::needsPromptModel(record.mode))
        return ModelCatalog::openAIDefaultModelID();
    return resolvedModelForExecution(m_config.model, ModelUse::dictate);
}

void AppState::performRetranscription(const HistoryRecord& record, RetranscriptionDelivery delivery,
    bool reopenFailureDialogOnFailure)
{
    if (!canRetranscribe(record) || !record.audio)
        return;
    const QString modelID = retranscriptionModel(record);
    const ModelProvider provider
        = ModelCatalog::provider(modelID, ModelUse::dictate, m_keys->hasOpenAIKey());
    // The key of the configured dictation model decides, as for a recording.
    if (const std::optional<ModelProvider> missing
        = m_keys->missingKeyProvider(m_config.model, ModelUse::dictate)) {
        m_sound->play(SoundEvent::error);
        setError(*missing == ModelProvider::openai
                ? APIKeyMessages::openAIRecordingBlocked()
                : message(RecordingStartBlockReason::missingAPIKey),
            std::nullopt, std::nullopt, true);
        return;
    }
    const std::optional<QString> mimeType = RecordingRetentionSupport::mimeType(*record.audio);
    if (!mimeType)
        return;

    setRetranscribingHistoryTimestamp(record.ts);
    auto run = std::make_shared<RetranscriptionRun>(
        RetranscriptionRun{record, std::nullopt, *record.audio, *mimeType, modelID, delivery,
            provider, now(), reopenFailureDialogOnFailure});
    if (delivery == RetranscriptionDelivery::paste) {
        run->token = QUuid::createUuid();
        processingToken = run->token;
        busy = true;
        setFloatingBarClickAction(nullptr);
        setStatusHint(std::nullopt);
        machine.phase
            = AppPhase::processing(RetranscriptionPolicy::processingMode(record.mode), record.dur);
        syncPhase();
        updateStatus(run->startedAt);
    }
    requestRetranscription(run);
}

bool AppState::isCurrentRetranscription(const RetranscriptionRun& run) const
{
    return processingToken == run.token;
}

bool AppState::isDictationRecording() const
{
    return recordingStartPending || machine.phase.is<AppPhase::Recording>();
}

bool AppState::showsRetranscriptionOutcome(const RetranscriptionRun& run) const
{
    return run.delivery == RetranscriptionDelivery::paste || !isDictationRecording();
}

void AppState::requestRetranscription(RetranscriptionRunPtr run)
{
    // The pool job may outlive the state: it holds the services it needs, never the state.
    m_jobs.run(
        this,
        [store = m_store, logger = m_logger, gemini = m_gemini, openAI = m_openAI,
            keychain = m_keys->keychain(ModelProvider::gemini),
            openAIKeychain = m_keys->keychain(ModelProvider::openai), config = m_config,
            context = geminiGenerateContext(QStringLiteral("retry"), run->record.dur), run] {
            TranscriptionRequest request;
            request.road = TranscriptionRoad::retranscription(run->record.mode);
            request.model = run->modelID;
            request.provider = run->provider;
            request.audio = store->recordingData(run->filename);
            request.mimeType = run->mimeType;
            request.dictionary = store->loadDictionary();
            request.prompt
                = RetranscriptionPolicy::prompt(run->record.mode, config, request.dictionary,
                    store->loadExamples(
                        DataStore::promptExamplePairs, DataStore::promptExampleCharacters));
            request.context = context;
            request.apiKey = APIKeys::storedAPIKey(run->provider, *keychain, *openAIKeychain);
            request.onFormattingFallback
                = [logger] { logger->log(QStringLiteral("openai format fallback used")); };
            return request.send(*gemini, *openAI);
        },
        [this, run](JobOutcome<TranscriptionOutcome> answered) {
            const TranscriptionOutcome outcome = answered.succeeded()
                ? answered.value()
                : TranscriptionOutcome::failed(answered.error());
            if (outcome.isFailure()) {
                failRetranscription(*run, *outcome.failure);
                endRetranscription(*run);
                return;
            }
            if (!isCurrentRetranscription(*run)) {
                log(QStringLiteral("retry canceled by user"));
                endRetranscription(*run);
                return;
            }
            finishRetranscription(run, outcome);
        });
}

OutcomeRecorder AppState::retranscriptionOutcomes(const RetranscriptionRun& run)
{
    return OutcomeRecorder(*m_failures, *this,
        OutcomeRecorder::Options::retranscription(run.provider, run.record.ts,
            run.reopenFailureDialogOnFailure, showsRetranscriptionOutcome(run)));
}

void AppState::finishRetranscription(RetranscriptionRunPtr run, const TranscriptionOutcome& outcome)
{
    if (outcome.isEmpty()) {
        failEmptyRetranscription(*run, outcome);
        endRetranscription(*run);
        return;
    }
    const QString& text = outcome.text;
    retranscriptionOutcomes(*run).countRequest(outcome);

    const double finishedAt = now();
    HistoryRecord updated = run->record;
    updated.text = text;
    updated.elapsed = TextSupport::roundedHalfAwayFromZero(finishedAt - run->startedAt, 1);
    updated.failed.reset();
    updated.error.reset();
    if (m_config.audioRetention != QLatin1String("all"))
        updated.audio.reset();
    try {
        m_historyFeature->publishReplacedHistory(m_store->replaceHistory(updated));
    } catch (...) {
        failRetranscription(*run, TranscriptionFailure::of(std::current_exception()));
        endRetranscription(*run);
        return;
    }
    if (!updated.audio) {
        try {
            m_store->deleteRecording(run->filename);
        } catch (const std::exception& error) {
            log(QStringLiteral("retranscription audio delete FAILED: ")
                + ErrorDescription::of(error));
        }
    }
    // The record already holds the new text and may no longer name its recording: a failed
    // usage count must not turn that into a failure that writes the old text back.
    try {
        m_store->addUsage(run->record.dur, m_currentDate());
    } catch (const std::exception& error) {
        log(QStringLiteral("retranscription usage update FAILED: ") + ErrorDescription::of(error));
    }
    // Read before the paste: while it is pending, the main thread must stay free.
    m_historyFeature->refreshUsage();

    if (run->delivery == RetranscriptionDelivery::copy) {
        m_paster->copy(text);
        completeRetranscription(*run, text, outcome.usedFallback, finishedAt, std::nullopt);
        endRetranscription(*run);
        return;
    }
    m_paster->paste(text, !m_config.copyToClipboard,
        [self = QPointer<AppState>(this), run, text, usedFallback = outcome.usedFallback,
            finishedAt](PasteResult result) {
            if (!self)
                return;
            self->completeRetranscription(*run, text, usedFallback, finishedAt, result);
            self->endRetranscription(*run);
        });
}

void AppState::completeRetranscription(const RetranscriptionRun& run, const QString& text,
    bool usedFallback, double finishedAt, std::optional<PasteResult> pasted)
{
    retranscriptionOutcomes(run).recordSuccess(run.record.ts, m_currentDate());

    // A copy finishing while a dictation records leaves the bar to that dictation.
    const bool shown = showsRetranscriptionOutcome(run);
    if (shown) {
        m_sound->play(SoundEvent::done);
        machine.phase = AppPhase::done(now() + 3);
        syncPhase();
    }
    const QString done = run.record.ts + QStringLiteral(", ") + characterCount(text);
    if (pasted == PasteResult::copiedOnly) {
        busy = false;
        log(QStringLiteral("paste skipped: accessibility permission missing"));
        setError(QStringLiteral("許可が無いため貼り付けできません（コピー済み）"), std::nullopt,
            std::nullopt, true);
        log(QStringLiteral("retry done: ") + done);
    } else if (pasted) {
        setStatusText(DictationStatusText::success(finishedAt - run.startedAt, text));
        log(QStringLiteral("retry done: ") + done);
    } else {
        if (shown)
            setStatusText(QStringLiteral("✓ 再文字起こし完了（コピーしました）"));
        log(QStringLiteral("retranscription done: ") + done);
    }
    if (usedFallback && shown)
        setError(APIKeyMessages::formattingFallback(), std::nullopt, std::nullopt, true);
    log(DictationJob::memoryLine());
    const std::optional<FailureDialogContent>& panel = m_failures->failureDialogContent();
    if (panel && panel->failedRecordID == run.record.ts)
        m_failures->closeFailureDialog();
}

std::optional<QString> AppState::storeRetranscriptionFailure(
    const RetranscriptionRun& run, const QString& message)
{
    HistoryRecord failed = run.record;
    failed.error = message;
    try {
        m_store->replaceHistory(failed);
    } catch (const std::exception& error) {
        log(QStringLiteral("retranscription history update FAILED: ")
            + ErrorDescription::of(error));
    }
    m_historyFeature->refreshHistory();
    const bool kept = run.record.audio && m_store->recordingExists(*run.record.audio);
    return kept ? std::optional<QString>(run.record.ts) : std::nullopt;
}

void AppState::failRetranscription(
    const RetranscriptionRun& run, const TranscriptionFailure& failure)
{
    if (!isCurrentRetranscription(run)) {
        log(QStringLiteral("retry canceled by user"));
        return;
    }
    if (run.delivery == RetranscriptionDelivery::paste)
        busy = false;
    const OutcomeRecorder outcomes = retranscriptionOutcomes(run);
    outcomes.countRequest(TranscriptionOutcome::failed(failure));
    const std::optional<QString> failedRecordID
        = storeRetranscriptionFailure(run, failure.presentation.message);
    outcomes.recordFailure(failure, failedRecordID);
    log(QStringLiteral("retranscription FAILED: ") + failure.logDescription());
}

void AppState::failEmptyRetranscription(
    const RetranscriptionRun& run, const TranscriptionOutcome& outcome)
{
    if (run.delivery == RetranscriptionDelivery::paste)
        busy = false;
    const OutcomeRecorder outcomes = retranscriptionOutcomes(run);
    outcomes.countRequest(outcome);
    outcomes.recordEmpty(storeRetranscriptionFailure(run, GeminiUserErrorMessage::noTranscript()));
}

void AppState::endRetranscription(const RetranscriptionRun& run)
{
    if (m_retranscribingHistoryTimestamp == run.record.ts)
        setRetranscribingHistoryTimestamp(std::nullopt);
    if (run.token && processingToken == run.token) {
        processingToken.reset();
        busy = false;
    }
}

} // namespace vocapel
