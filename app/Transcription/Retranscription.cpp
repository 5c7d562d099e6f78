// Retranscription of kept recordings: the start checks, the request on the pool, storage,
// delivery by copy or paste, and the failure handling.

#include "Retranscription.h"

#include "Audio/SoundPlaying.h"
#include "Dictation/DictationJob.h"
#include "Dictation/DictationSession.h"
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
#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"
#include "Storage/KeychainStoreProtocol.h"
#include "Transcription/FileTranscription.h"

namespace vocapel {

// What one retranscription captured when it started.
struct Retranscription::RetranscriptionRun {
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

Retranscription::Retranscription(AppState& state, std::shared_ptr<DataStore> store,
    std::shared_ptr<GeminiClientProtocol> gemini, std::shared_ptr<OpenAIClientProtocol> openAI,
    std::shared_ptr<KeychainStoreProtocol> geminiKeychain,
    std::shared_ptr<KeychainStoreProtocol> openAIKeychain, std::shared_ptr<Pasting> paster,
    std::shared_ptr<SoundPlaying> sound, std::shared_ptr<AppLogger> logger, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_store(std::move(store))
    , m_gemini(std::move(gemini))
    , m_openAI(std::move(openAI))
    , m_geminiKeychain(std::move(geminiKeychain))
    , m_openAIKeychain(std::move(openAIKeychain))
    , m_paster(std::move(paster))
    , m_sound(std::move(sound))
    , m_logger(std::move(logger))
{
}

void Retranscription::log(const QString& line) const
{
    m_logger->log(line);
}

void Retranscription::retryFailedTranscription(
    const QString& recordID, RetranscriptionDelivery delivery, bool reopenFailureDialogOnFailure)
{
    emit retranscriptionRequested(recordID, delivery, reopenFailureDialogOnFailure);
    m_state.history().refreshHistory();
    for (const HistoryRecord& record : m_state.history().history()) {
        if (record.ts != recordID)
            continue;
        if (canRetranscribe(record))
            performRetranscription(record, delivery, reopenFailureDialogOnFailure);
        return;
    }
}

bool Retranscription::canRetranscribe(const HistoryRecord& record) const
{
    return record.audio && m_store->recordingExists(*record.audio)
        && !m_retranscribingHistoryTimestamp
        && !m_state.fileTranscription().isFileTranscriptionProcessing()
        && !m_state.dictation().busy() && !m_state.dictation().phase().is<AppPhase::Recording>()
        && !m_state.dictation().phase().is<AppPhase::Processing>();
}

QString Retranscription::retranscriptionModel(const HistoryRecord& record) const
{
    const QString& model = m_state.config().model;
    const ModelSelection configured = ModelCatalog::selection(model, ModelUse::dictate);
    if (configured.preset && configured.preset->kind == ModelKind::transcribeLive)
        return ModelCatalog::recommendedModelID();
    if (model == ModelCatalog::openAITranscribeModelID()
        && RetranscriptionPolicy::needsPromptModel(record.mode))
        return ModelCatalog::openAIDefaultModelID();
    return m_state.resolvedModelForExecution(model, ModelUse::dictate);
}

void Retranscription::performRetranscription(const HistoryRecord& record,
    RetranscriptionDelivery delivery, bool reopenFailureDialogOnFailure)
{
    if (!canRetranscribe(record) || !record.audio)
        return;
    const QString modelID = retranscriptionModel(record);
    const ModelProvider provider
        = ModelCatalog::provider(modelID, ModelUse::dictate, m_state.keys().hasOpenAIKey());
    // The key of the configured dictation model decides, as for a recording.
    if (const std::optional<ModelProvider> missing
        = m_state.keys().missingKeyProvider(m_state.config().model, ModelUse::dictate)) {
        m_sound->play(SoundEvent::error);
        m_state.dictation().setError(*missing == ModelProvider::openai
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
            provider, m_state.now(), reopenFailureDialogOnFailure});
    if (delivery == RetranscriptionDelivery::paste) {
        run->token = QUuid::createUuid();
        DictationSession& session = m_state.dictation();
        session.claimProcessing(*run->token);
        session.enterPhase(
            AppPhase::processing(RetranscriptionPolicy::processingMode(record.mode), record.dur));
        session.updateStatus(run->startedAt);
    }
    requestRetranscription(run);
}

bool Retranscription::isCurrentRetranscription(const RetranscriptionRun& run) const
{
    const DictationSession& session = m_state.dictation();
    // A copy holds no claim: it is current while nothing else claims the session.
    return run.token ? session.isProcessing(*run.token) : !session.isProcessing();
}

bool Retranscription::isDictationRecording() const
{
    return m_state.dictation().isRecordingOrStarting();
}

bool Retranscription::showsRetranscriptionOutcome(const RetranscriptionRun& run) const
{
    return run.delivery == RetranscriptionDelivery::paste || !isDictationRecording();
}

void Retranscription::requestRetranscription(RetranscriptionRunPtr run)
{
    // The pool job may outlive the state: it holds the services it needs, never the state.
    m_state.jobs().run(
        this,
        [store = m_store, logger = m_logger, gemini = m_gemini, openAI = m_openAI,
            keychain = m_geminiKeychain, openAIKeychain = m_openAIKeychain,
            config = m_state.config(),
            context = m_state.geminiGenerateContext(QStringLiteral("retry"), run->record.dur),
            run] {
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

OutcomeRecorder Retranscription::retranscriptionOutcomes(const RetranscriptionRun& run)
{
    return OutcomeRecorder(m_state.failures(), m_state,
        OutcomeRecorder::Options::retranscription(run.provider, run.record.ts,
            run.reopenFailureDialogOnFailure, showsRetranscriptionOutcome(run)));
}

void Retranscription::finishRetranscription(
    RetranscriptionRunPtr run, const TranscriptionOutcome& outcome)
{
    if (outcome.isEmpty()) {
        failEmptyRetranscription(*run, outcome);
        endRetranscription(*run);
        return;
    }
    const QString& text = outcome.text;
    retranscriptionOutcomes(*run).countRequest(outcome);

    const double finishedAt = m_state.now();
    HistoryRecord updated = run->record;
    updated.text = text;
    updated.elapsed = TextSupport::roundedHalfAwayFromZero(finishedAt - run->startedAt, 1);
    updated.failed.reset();
    updated.error.reset();
    if (m_state.config().audioRetention != QLatin1String("all"))
        updated.audio.reset();
    try {
        m_state.history().publishReplacedHistory(m_store->replaceHistory(updated));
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
        m_store->addUsage(run->record.dur, m_state.currentDate(), run->provider);
    } catch (const std::exception& error) {
        log(QStringLiteral("retranscription usage update FAILED: ") + ErrorDescription::of(error));
    }
    // Read before the paste: while it is pending, the main thread must stay free.
    m_state.history().refreshUsage();

    if (run->delivery == RetranscriptionDelivery::copy) {
        m_paster->copy(text);
        completeRetranscription(*run, text, outcome.usedFallback, finishedAt, std::nullopt);
        endRetranscription(*run);
        return;
    }
    m_paster->paste(text, !m_state.config().copyToClipboard,
        [self = QPointer<Retranscription>(this), run, text, usedFallback = outcome.usedFallback,
            finishedAt](PasteResult result) {
            if (!self)
                return;
            self->completeRetranscription(*run, text, usedFallback, finishedAt, result);
            self->endRetranscription(*run);
        });
}

void Retranscription::completeRetranscription(const RetranscriptionRun& run, const QString& text,
    bool usedFallback, double finishedAt, std::optional<PasteResult> pasted)
{
    retranscriptionOutcomes(run).recordSuccess(run.record.ts, m_state.currentDate());

    // A copy finishing while a dictation records leaves the bar to that dictation.
    const bool shown = showsRetranscriptionOutcome(run);
    if (shown) {
        m_sound->play(SoundEvent::done);
        m_state.dictation().enterPhase(AppPhase::done(m_state.now() + 3));
    }
    const QString done = run.record.ts + QStringLiteral(", ") + characterCount(text);
    if (pasted == PasteResult::copiedOnly) {
        m_state.dictation().releaseBusy();
        log(QStringLiteral("paste skipped: accessibility permission missing"));
        m_state.dictation().setError(
            QStringLiteral("許可が無いため貼り付けできません（コピー済み）"), std::nullopt,
            std::nullopt, true);
        log(QStringLiteral("retry done: ") + done);
    } else if (pasted) {
        m_state.dictation().setStatusText(
            DictationStatusText::success(finishedAt - run.startedAt, text));
        log(QStringLiteral("retry done: ") + done);
    } else {
        if (shown)
            m_state.dictation().setStatusText(
                QStringLiteral("✓ 再文字起こし完了（コピーしました）"));
        log(QStringLiteral("retranscription done: ") + done);
    }
    if (usedFallback && shown)
        m_state.dictation().setError(
            APIKeyMessages::formattingFallback(), std::nullopt, std::nullopt, true);
    log(DictationJob::memoryLine());
    if (m_state.failures().failureDialogContent()
        && m_state.failures().failureDialogContent()->failedRecordID == run.record.ts)
        m_state.failures().closeFailureDialog();
}

std::optional<QString> Retranscription::storeRetranscriptionFailure(
    const RetranscriptionRun& run, const QString& message)
{
    // The record as the history holds it now, not as the run found it: a correction saved
    // while the request ran (the history is read again after it) keeps its text.
    HistoryRecord failed = m_state.history().historyRecord(run.record.ts).value_or(run.record);
    failed.error = message;
    try {
        m_store->replaceHistory(failed);
    } catch (const std::exception& error) {
        log(QStringLiteral("retranscription history update FAILED: ")
            + ErrorDescription::of(error));
    }
    m_state.history().refreshHistory();
    const bool kept = run.record.audio && m_store->recordingExists(*run.record.audio);
    return kept ? std::optional<QString>(run.record.ts) : std::nullopt;
}

void Retranscription::failRetranscription(
    const RetranscriptionRun& run, const TranscriptionFailure& failure)
{
    if (!isCurrentRetranscription(run)) {
        log(QStringLiteral("retry canceled by user"));
        return;
    }
    if (run.delivery == RetranscriptionDelivery::paste)
        m_state.dictation().releaseBusy();
    const OutcomeRecorder outcomes = retranscriptionOutcomes(run);
    outcomes.countRequest(TranscriptionOutcome::failed(failure));
    const std::optional<QString> failedRecordID
        = storeRetranscriptionFailure(run, failure.presentation.message);
    outcomes.recordFailure(failure, failedRecordID);
    log(QStringLiteral("retranscription FAILED: ") + failure.logDescription());
}

void Retranscription::failEmptyRetranscription(
    const RetranscriptionRun& run, const TranscriptionOutcome& outcome)
{
    if (run.delivery == RetranscriptionDelivery::paste)
        m_state.dictation().releaseBusy();
    const OutcomeRecorder outcomes = retranscriptionOutcomes(run);
    outcomes.countRequest(outcome);
    outcomes.recordEmpty(storeRetranscriptionFailure(run, GeminiUserErrorMessage::noTranscript()));
}

void Retranscription::endRetranscription(const RetranscriptionRun& run)
{
    if (m_retranscribingHistoryTimestamp == run.record.ts)
        setRetranscribingHistoryTimestamp(std::nullopt);
    if (run.token)
        m_state.dictation().releaseProcessing(*run.token);
}

} // namespace vocapel
