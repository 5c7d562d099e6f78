#include "DictationJob.h"

#include "DictationSession.h"
#include "State/AppState.h"

#include "Audio/Encoding/AudioUploadEncoder.h"
#include "Audio/Encoding/M4AStreamEncoder.h"
#include "Dictation/PromptBuilder.h"
#include "Dictation/TranscriptionRequest.h"
#include "Failures/FailureGuidance.h"
#include "Foundation/ErrorDescription.h"
#include "Keys/APIKeys.h"
#include "Providers/Gemini/GeminiError.h"
#include "Reports/MemoryFootprintProbe.h"
#include "Settings/CustomPromptConfig.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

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

DictationJob::DictationJob(DictationSession& session, AppState& state, Values values)
    : m_session(session)
    , m_state(state)
    , m_values(std::move(values))
    , m_logName(m_values.mode.logName())
{
}

bool DictationJob::isCurrent() const
{
    return m_session.isProcessing(m_values.token);
}

void DictationJob::finish()
{
    m_session.releaseProcessing(m_values.token);
}

void DictationJob::log(const QString& line) const
{
    m_state.logger().log(line);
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
        m_session.gemini(), m_session.openAI()};
}

void DictationJob::run()
{
    const AppConfig& config = m_state.config();
    const QList<CustomPromptConfig> prompts = CustomPromptConfig::normalized(config.customPrompts);
    const int slot = m_values.mode.slot;
    const QString instruction = m_values.mode.isCustom() && slot >= 0 && slot < prompts.size()
        ? prompts.at(slot).prompt
        : QString();
    m_state.jobs().run(
        &m_session,
        [job = shared_from_this(), stream = std::move(m_values.stream),
            writer = m_session.audioUploadWriter(), store = m_session.store(),
            logger = m_session.logger(), instruction, context = freshContext(),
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
            QTimer::singleShot(m_session.blockedRetryDelayMilliseconds(), &m_session,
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
    m_state.jobs().run(
        &m_session,
        [job = shared_from_this(), context = freshContext(), services = requestServices()] {
            return attempt(job, job->m_upload, context, services);
        },
        [job = shared_from_this()](JobOutcome<TranscriptionOutcome> outcome) {
            job->requestFinished(outcome.value(), false);
        });
}

} // namespace vocapel
