#include "FileTranscriptionPolicy.h"

#include "Dictation/FileTranscriptionMessages.h"
#include "Dictation/PromptBuilder.h"
#include "Settings/CustomPromptConfig.h"

#include <QFileInfo>

namespace vocapel::FileTranscriptionPolicy {

std::optional<AudioFileFormat> format(const QUrl& url)
{
    // The last extension only: "talk.tar.mp3" is an mp3, ".mp3" alone is one too.
    const QString name = QFileInfo(url.path()).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return std::nullopt;
    return AudioFileFormats::fromPathExtension(name.mid(dot + 1));
}

std::optional<QString> startError(bool hasAPIKey, qint64 fileSize)
{
    if (!hasAPIKey)
        return FileTranscriptionMessages::missingAPIKey();
    if (fileSize > maximumFileSize)
        return FileTranscriptionMessages::fileTooLarge();
    return std::nullopt;
}

QString prompt(const FileTranscriptionMode& mode, const AppConfig& config,
    const QList<DictionaryEntry>& dictionary, const QString& examples)
{
    if (!mode.isCustom())
        return PromptBuilder::buildPrompt(dictionary, examples);
    const QList<CustomPromptConfig> customSlots
        = CustomPromptConfig::normalized(config.customPrompts);
    const QString instruction = mode.slot >= 0 && mode.slot < customSlots.size()
        ? customSlots[mode.slot].prompt
        : QString();
    return PromptBuilder::buildCustomPrompt(instruction, dictionary);
}

} // namespace vocapel::FileTranscriptionPolicy
