#include "CommandLineKeys.h"
#include "CommandLineProbes.h"
#include "CommandLineServices.h"

#include "Dictation/PromptBuilder.h"
#include "Foundation/FileSupport.h"
#include "Foundation/TextSupport.h"
#include "Providers/Keys/APIKeyLinks.h"
#include "Providers/Keys/APIKeyMessages.h"
#include "Providers/ModelCatalog.h"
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

    QString text;
    try {
        if (openAI) {
            const OpenAIGenerateResult result
                = services.makeOpenAIClient()->generate(audio, mimeType, prompt,
                    PromptBuilder::buildTranscribeHint(dictionary), model, *key, context);
            if (result.formattingError) {
                services.writeLine(APIKeyMessages::formattingFallback());
                text = result.transcript;
            } else {
                text = result.text;
            }
        } else {
            text = services.makeGeminiClient()->generate(
                audio, mimeType, prompt, model, *key, context);
        }
    } catch (const std::exception& error) {
        services.writeLine(CommandLineMessages::failure(error));
        return false;
    }

    text = PromptBuilder::applyDictionaryHard(text, dictionary);
    services.writeLine(QStringLiteral("[結果 ")
        + TextSupport::formatFixed(double(started.nsecsElapsed()) / 1e9, 1) + QStringLiteral("s] ")
        + text);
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
