// File transcription: the start checks, the run (read, measure, request, store, publish),
// cancel and copy.
#include "FileTranscription.h"

#include "Audio/Encoding/AudioDurationLoading.h"
#include "Audio/SoundPlaying.h"
#include "Dictation/DictationSession.h"
#include "Dictation/FileTranscriptionMessages.h"
#include "Dictation/FileTranscriptionPolicy.h"
#include "Dictation/Pasting.h"
#include "Dictation/TranscriptionRequest.h"
#include "Failures/FailureGuidance.h"
#include "Failures/OutcomeRecorder.h"
#include "Foundation/ErrorDescription.h"
#include "Foundation/FileError.h"
#include "Foundation/FileSupport.h"
#include "Foundation/TextSupport.h"
#include "History/History.h"
#include "Keys/APIKeys.h"
#include "Providers/GeminiUserErrorMessage.h"
#include "Shell/Shell.h"
#include "State/AppState.h"
#include "Storage/AppLogger.h"
#include "Storage/DataStore.h"

#include <QFileInfo>
#include <filesystem>
#include <system_error>

namespace vocapel {

// What one run captured when it was accepted.
struct FileTranscription::FileTranscriptionRun {
    QUrl url;
    QString name;
    QUuid token;
    FileTranscriptionMode mode;
    AudioFileFormat format;
    QString modelID;
    ModelProvider provider;
    // Reference-clock seconds.
    double startedAt;
    std::shared_ptr<std::stop_source> stop;
    // Filled on the main thread as the run goes on.
    mutable QList<DictionaryEntry> dictionary;
    mutable double audioSeconds = 0;
};

namespace {

// The provider that serves `modelID` for files; for the recommended choice, the provider of
// the default the keys select.
ModelProvider fileProvider(const QString& modelID, bool hasOpenAIKey)
{
    if (const ModelSelection chosen = ModelCatalog::selection(modelID, ModelUse::file);
        chosen.preset)
        return chosen.preset->provider;
    const ModelSelection fallback = ModelCatalog::selection(
        ModelCatalog::defaultModelID(ModelUse::file, hasOpenAIKey), ModelUse::file);
    return fallback.preset ? fallback.preset->provider : ModelProvider::gemini;
}

// The file's size in bytes; none for something that is not a regular file. Throws
// FileError when the file system cannot tell (a missing file, a URL of another scheme).
std::optional<qint64> regularFileSize(const QUrl& url)
{
    if (!url.isLocalFile())
        throw FileError(FileError::Kind::noSuchFile, url.toString(QUrl::RemoveUserInfo));
    const QString path = url.toLocalFile();
    const std::filesystem::path native(QFile::encodeName(path).toStdString());
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(native, error);
    if (error) {
        throw FileError(status.type() == std::filesystem::file_type::not_found
                ? FileError::Kind::noSuchFile
                : FileError::Kind::readFailed,
            path, QString::fromStdString(error.message()));
    }
    if (!std::filesystem::is_regular_file(status))
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(native, error);
    if (error)
        throw FileError(FileError::Kind::readFailed, path, QString::fromStdString(error.message()));
    return qint64(size);
}

} // namespace

FileTranscription::FileTranscription(AppState& state, std::shared_ptr<DataStore> store,
    std::shared_ptr<AudioDurationLoading> durationLoader,
    std::shared_ptr<GeminiClientProtocol> gemini, std::shared_ptr<OpenAIClientProtocol> openAI,
    std::shared_ptr<Pasting> paster, std::shared_ptr<SoundPlaying> sound,
    std::shared_ptr<AppLogger> logger, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_store(std::move(store))
    , m_audioDurationLoader(std::move(durationLoader))
    , m_gemini(std::move(gemini))
    , m_openAI(std::move(openAI))
    , m_paster(std::move(paster))
    , m_sound(std::move(sound))
    , m_logger(std::move(logger))
{
}

void FileTranscription::log(const QString& line) const
{
    m_logger->log(line);
}

void FileTranscription::transcribeFile(const QUrl& url)
{
    if (m_isFileTranscriptionProcessing || m_state.dictation().phase().is<AppPhase::Processing>())
        return;
    if (m_state.dictation().phase().is<AppPhase::Recording>())
        m_state.dictation().discardRecordingForFileTranscription();

    m_state.shell().selectPage(MainPage::fileTranscription);
    setFileTranscriptionError(std::nullopt);
    setFileTranscriptionUsedFallback(false);

    const std::optional<ModelProvider> missing
        = m_state.keys().missingKeyProvider(m_state.config().fileModel, ModelUse::file);
    const QString modelID
        = m_state.resolvedModelForExecution(m_state.config().fileModel, ModelUse::file);
    const ModelProvider provider = fileProvider(modelID, m_state.keys().hasOpenAIKey());

    const std::optional<AudioFileFormat> format = FileTranscriptionPolicy::format(url);
    if (!format) {
        setFileTranscriptionError(FileTranscriptionMessages::unsupportedFormat());
        return;
    }
    if (FileTranscriptionPolicy::startError(!missing.has_value(), 0)) {
        setFileTranscriptionError(missing == ModelProvider::openai
                ? FileTranscriptionMessages::missingOpenAIAPIKey()
                : FileTranscriptionMessages::missingAPIKey());
        return;
    }
    std::optional<qint64> size;
    try {
        size = regularFileSize(url);
    } catch (const std::exception& error) {
        log(QStringLiteral("file transcription size lookup FAILED: ")
            + ErrorDescription::of(error));
        setFileTranscriptionError(GeminiUserErrorMessage::unknown());
        return;
    }
    if (!size || FileTranscriptionPolicy::startError(true, *size)) {
        setFileTranscriptionError(FileTranscriptionMessages::fileTooLarge());
        return;
    }

    auto run = std::make_shared<FileTranscriptionRun>(FileTranscriptionRun{url,
        QFileInfo(url.path()).fileName(), QUuid::createUuid(), m_fileTranscriptionMode, *format,
        modelID, provider, m_state.now(), std::make_shared<std::stop_source>()});
    m_fileTranscriptionToken = run->token;
    m_fileTranscriptionTask = run->stop;
    setIsFileTranscriptionProcessing(true);
    setFileTranscriptionFilename(run->name);
    readFileForTranscription(run);
}

bool FileTranscription::isCurrentFileRun(const FileTranscriptionRun& run) const
{
    return !run.stop->stop_requested() && m_fileTranscriptionToken == run.token;
}

void FileTranscription::readFileForTranscription(FileRunPtr run)
{
    m_state.jobs().run(
        this, [path = run->url.toLocalFile()] { return FileSupport::readAll(path); },
        [this, run](JobOutcome<QByteArray> outcome) {
            if (!outcome.succeeded()) {
                failFileTranscription(*run, TranscriptionFailure::of(outcome.error()));
                endFileTranscription(*run);
                return;
            }
            if (!isCurrentFileRun(*run))
                return;
            requestFileTranscription(run, std::move(outcome.value()));
        });
}

void FileTranscription::requestFileTranscription(FileRunPtr run, QByteArray audio)
{
    QString prompt;
    try {
        run->dictionary = m_store->loadDictionary();
        const QString examples = m_store->loadExamples(
            DataStore::promptExamplePairs, DataStore::promptExampleCharacters);
        prompt = FileTranscriptionPolicy::prompt(
            run->mode, m_state.config(), run->dictionary, examples);
    } catch (...) {
        failFileTranscription(*run, TranscriptionFailure::of(std::current_exception()));
        endFileTranscription(*run);
        return;
    }

    m_state.jobs().run(
        this, [loader = m_audioDurationLoader, url = run->url] { return loader->duration(url); },
        [this, run, audio = std::move(audio), prompt](JobOutcome<double> measured) mutable {
            if (!isCurrentFileRun(*run))
                return;
            run->audioSeconds = measured.succeeded() ? measured.value() : 0;
            GeminiGenerateContext context
                = m_state.geminiGenerateContext(QStringLiteral("file"), run->audioSeconds);
            context.stopToken = run->stop->get_token();
            TranscriptionRequest request;
            request.road = TranscriptionRoad::file(run->mode);
            request.model = run->modelID;
            request.provider = run->provider;
            request.audio = std::move(audio);
            request.mimeType = AudioFileFormats::mimeType(run->format);
            request.prompt = prompt;
            request.dictionary = run->dictionary;
            request.context = context;
            request.onFormattingFallback = [logger = m_logger] {
                logger->log(QStringLiteral("openai format fallback used"));
            };
            try {
                request.apiKey = m_state.keys().apiKey(run->provider);
            } catch (...) {
                failFileTranscription(*run, TranscriptionFailure::of(std::current_exception()));
                endFileTranscription(*run);
                return;
            }
            m_state.jobs().run(
                this,
                [gemini = m_gemini, openAI = m_openAI, request = std::move(request)] {
                    return request.send(*gemini, *openAI);
                },
                [this, run](JobOutcome<TranscriptionOutcome> answered) {
                    const TranscriptionOutcome outcome = answered.succeeded()
                        ? answered.value()
                        : TranscriptionOutcome::failed(answered.error());
                    if (outcome.isFailure()) {
                        failFileTranscription(*run, *outcome.failure);
                        endFileTranscription(*run);
                        return;
                    }
                    if (!isCurrentFileRun(*run))
                        return;
                    finishFileTranscription(run, outcome);
                    endFileTranscription(*run);
                });
        });
}

void FileTranscription::finishFileTranscription(FileRunPtr run, const TranscriptionOutcome& outcome)
{
    const OutcomeRecorder outcomes(
        m_state.failures(), m_state, OutcomeRecorder::Options::file(run->provider));
    const QString& text = outcome.text;
    setFileTranscriptionUsedFallback(outcome.usedFallback);
    outcomes.countRequest(outcome);
    if (outcome.isEmpty()) {
        setFileTranscriptionError(FileTranscriptionMessages::unrecognized());
        return;
    }

    const QDateTime date = m_state.currentDate();
    std::optional<HistoryRecord> stored;
    bool written = false;
    m_state.history().beginHistoryWrite();
    try {
        HistoryRecord record;
        record.ts = DataStore::historyTimestamp(date);
        record.dur = run->audioSeconds;
        record.elapsed = m_state.now() - run->startedAt;
        record.text = text;
        record.mode = run->mode.historyMode();
        stored = m_store->addHistory(record);
        written = true;
        m_store->addUsage(run->audioSeconds, date, run->provider);
    } catch (...) {
        m_state.history().finishHistoryWrite(written, stored);
        // The answer is paid for: show it even though it could not be stored.
        setFileTranscriptionResult(text);
        setFileTranscriptionSourceFilename(run->name);
        failFileTranscription(*run, TranscriptionFailure::of(std::current_exception()));
        return;
    }

    setFileTranscriptionResult(text);
    setFileTranscriptionSourceFilename(run->name);
    outcomes.recordSuccess(DataStore::historyTimestamp(date), date);
    m_state.history().finishHistoryWrite(written, stored);
    m_state.history().refreshUsage();
    log(QStringLiteral("file transcription done: ") + run->name + QStringLiteral(", ")
        + TextSupport::formatFixed(run->audioSeconds, 1) + QStringLiteral("s -> ")
        + QString::number(TextSupport::graphemeCount(text)) + QStringLiteral(" chars"));
}

void FileTranscription::failFileTranscription(
    const FileTranscriptionRun& run, const TranscriptionFailure& failure)
{
    if (!isCurrentFileRun(run)) {
        // The clients have no cancellation error of their own: whatever ends a canceled
        // run stands for it.
        if (run.stop->stop_requested())
            log(QStringLiteral("file transcription canceled"));
        return;
    }
    log(QStringLiteral("file transcription FAILED: ") + failure.logDescription());
    const OutcomeRecorder outcomes(
        m_state.failures(), m_state, OutcomeRecorder::Options::file(run.provider));
    outcomes.countRequest(TranscriptionOutcome::failed(failure));
    setFileTranscriptionError(failure.presentation.message);
    outcomes.recordFailure(failure, std::nullopt);
}

void FileTranscription::endFileTranscription(const FileTranscriptionRun& run)
{
    if (m_fileTranscriptionToken != run.token)
        return;
    m_fileTranscriptionToken.reset();
    m_fileTranscriptionTask.reset();
    setIsFileTranscriptionProcessing(false);
    setFileTranscriptionFilename(QString());
}

void FileTranscription::cancelFileTranscription()
{
    if (!m_isFileTranscriptionProcessing)
        return;
    m_fileTranscriptionToken.reset();
    if (m_fileTranscriptionTask)
        m_fileTranscriptionTask->request_stop();
    m_fileTranscriptionTask.reset();
    setIsFileTranscriptionProcessing(false);
    setFileTranscriptionFilename(QString());
    log(QStringLiteral("file transcription cancel requested"));
}

void FileTranscription::copyFileTranscriptionResult()
{
    if (m_fileTranscriptionResult.isEmpty())
        return;
    m_paster->copy(m_fileTranscriptionResult);
    if (m_sound)
        (void)m_sound->play(SoundEvent::done);
}

} // namespace vocapel
