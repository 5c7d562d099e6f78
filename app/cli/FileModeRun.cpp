#include "CommandLineKeys.h"
#include "CommandLineProbes.h"
#include "CommandLineServices.h"

#include "Dictation/PromptBuilder.h"
#include "Dictation/TranscriptionRequest.h"
#include "Foundation/FileSupport.h"
#include "Foundation/TextSupport.h"
#include "Foundation/WithException.h"
#include "Providers/Gemini/GeminiClientProtocol.h"
#include "Providers/Keys/APIKeyLinks.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Providers/ModelCatalog.h"
#include "Providers/OpenAI/OpenAIClientProtocol.h"
#include "Storage/AppLogger.h"

#include <QElapsedTimer>
#include <QUrl>

namespace vocapel::CommandLineProbes {

namespace {

bool usesOpenAI(const AppConfig& config)
{
    const ModelSelection selection = ModelCatalog::selection(config.fileModel, ModelUse::file);
    return selection.preset && selection.preset->provider == ModelProvider::openai;
}

} // namespace

bool runFileMode(const QString& path, DataStore& store, CommandLineServices& services)
{
    const QUrl url = QUrl::fromLocalFile(path);
    const AppConfig config = store.loadConfig();
    const bool openAI = usesOpenAI(config);

    const std::optional<QString> key = CommandLineKeys::usableKey(openAI, store, services,
        openAI ? CommandLineMessages::openAIMissingKey() : CommandLineMessages::geminiMissingKey());
    if (!key)
        return false;

    QByteArray audio;
    try {
        audio = FileSupport::readAll(path);
    } catch (const std::exception& error) {
        services.writeLine(CommandLineMessages::failure(error));
        return false;
    }
    services.writeLine(fileModeAnnouncement(path, audio.size()));

    const QString mimeType = fileModeMediaType(path);
    const QList<DictionaryEntry> dictionary = store.loadDictionary();
    const QString examples
        = store.loadExamples(DataStore::promptExamplePairs, DataStore::promptExampleCharacters);
    const QString prompt = PromptBuilder::buildPrompt(dictionary, examples);

    QElapsedTimer started;
    started.start();
    const double audioSeconds = services.durationLoader->duration(url);

    const std::shared_ptr<AppLogger> logger = store.logger();
    const QString model = ModelCatalog::resolve(config.fileModel, ModelUse::file);
    const GeminiGenerateContext context(
        QStringLiteral("file"), audioSeconds, [logger](const QString& line) { logger->log(line); });

    TranscriptionRequest request;
    request.road = TranscriptionRoad::commandLineFile();
    request.model = model;
    request.provider = openAI ? ModelProvider::openai : ModelProvider::gemini;
    request.audio = audio;
    request.mimeType = mimeType;
    request.prompt = prompt;
    request.dictionary = dictionary;
    request.apiKey = *key;
    request.context = context;
    request.onFormattingFallback
        = [&services] { services.writeLine(APIKeyMessages::formattingFallback()); };
    // Only the provider's client is called.
    const TranscriptionOutcome outcome
        = request.send(*services.makeGeminiClient(), *services.makeOpenAIClient());
    if (outcome.isFailure()) {
        withException(outcome.failure->error, [&](const std::exception& error) {
            services.writeLine(CommandLineMessages::failure(error));
        });
        return false;
    }

    // An empty answer prints an empty result.
    services.writeLine(QStringLiteral("[結果 ")
        + TextSupport::formatFixed(double(started.nsecsElapsed()) / 1e9, 1) + QStringLiteral("s] ")
        + outcome.text);
    return true;
}

} // namespace vocapel::CommandLineProbes

namespace vocapel::CommandLineMessages {

QString geminiMissingKey()
{
    return QStringLiteral("[エラー] .env に GEMINI_API_KEY がありません（")
        + APIKeyLinks::issuePageURLString() + QStringLiteral(" で発行）");
}

} // namespace vocapel::CommandLineMessages
