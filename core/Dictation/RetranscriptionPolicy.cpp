#include "Dictation/RetranscriptionPolicy.h"

#include "Dictation/PromptBuilder.h"
#include "History/RecordingRetentionSupport.h"
#include "Settings/CustomPromptConfig.h"
#include "Settings/DictateStyle.h"

namespace vocapel::RetranscriptionPolicy {

namespace {

bool hasMode(const std::optional<QString>& mode)
{
    return mode && !mode->isEmpty();
}

} // namespace

bool isDictationLike(const std::optional<QString>& mode)
{
    return !hasMode(mode) || *mode == QLatin1String("light") || *mode == QLatin1String("verbatim")
        || *mode == QLatin1String("live");
}

bool needsPromptModel(const std::optional<QString>& mode)
{
    return (hasMode(mode) && *mode == QLatin1String("edit"))
        || RecordingRetentionSupport::customPromptIndex(mode).has_value();
}

RecordingMode processingMode(const std::optional<QString>& mode)
{
    if (const std::optional<int> slot = RecordingRetentionSupport::customPromptIndex(mode))
        return RecordingMode::custom(*slot);
    if (hasMode(mode) && *mode == QLatin1String("edit"))
        return RecordingMode::edit();
    return RecordingMode::dictate();
}

QString prompt(const std::optional<QString>& mode, const AppConfig& config,
    const QList<DictionaryEntry>& dictionary, const QString& examples)
{
    if (!hasMode(mode)) {
        return PromptBuilder::buildDictatePrompt(
            DictateStyles::normalized(config.dictateStyle), dictionary, examples);
    }
    if (*mode == QLatin1String("light"))
        return PromptBuilder::buildDictatePrompt(DictateStyle::light, dictionary, examples);
    if (*mode == QLatin1String("verbatim") || *mode == QLatin1String("live"))
        return PromptBuilder::buildDictatePrompt(DictateStyle::verbatim, dictionary, examples);
    if (const std::optional<int> slot = RecordingRetentionSupport::customPromptIndex(mode)) {
        const QList<CustomPromptConfig> prompts
            = CustomPromptConfig::normalized(config.customPrompts);
        const QString instruction = *slot < prompts.size() ? prompts.at(*slot).prompt : QString();
        return PromptBuilder::buildCustomPrompt(instruction, dictionary);
    }
    return PromptBuilder::buildPrompt(dictionary, examples);
}

} // namespace vocapel::RetranscriptionPolicy
